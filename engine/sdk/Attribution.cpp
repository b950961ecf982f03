/*
 * Keeps a one-way connected flag: the first call with a non-empty key sets it, and later calls
 * return early.
 */
#include "engine/sdk/Attribution.h"

#include "engine/base/Log.h"

namespace engine {

void Attribution::Connect(const std::string& apiKey) {
    if (connected_) return;
    if (apiKey.empty()) {
        LogError("Attribution", "no API key; set the attribution key setting");
        return;
    }
    connected_ = true;
    LogInfo("Attribution", "connected");
}

}  // namespace engine
