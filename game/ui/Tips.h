#pragma once
// The tips the dojo view of the level select pages through: tip n reads the term "tips/n".
struct Tips {
    static constexpr int tipsAmount = 23;
    static inline int currentTip = 1;
};
