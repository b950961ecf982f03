#pragma once
// The AI's input source has landed; this name stays for the fighter code that includes it.
#include "game/ai/AiInput.h"
