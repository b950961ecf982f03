#pragma once
// Stand-in until the remote settings land: the remote AI difficulty at its built-in default,
// 1 (Easier). The remote-settings manager will own this value and its fetch.
struct RemoteAiDifficulty {
    static inline int GlobalAiDifficulty = 1;
};
