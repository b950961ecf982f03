#pragma once
// Stand-in until chains land: one end of a chain with the labels and flags the level builder's
// pairing reads and writes. Generating a chain marks both ends and remembers the partner; no
// nodes, joints or line are made yet.
#include "engine/base/EnumNames.h"
#include "engine/base/Handle.h"
#include "engine/base/Json.h"
#include "engine/scene/Component.h"

class ChainPoint : public engine::Component {
public:
    enum class ChainPairID { T1_A = 0, T1_B = 1, T1_C = 2, T1_D = 3, T2_A = 4, T2_B = 5, T2_C = 6, T2_D = 7 };

    ChainPairID chainPairId = ChainPairID::T1_A;
    bool isPrimarySettings = false;
    bool useSubsequentChainPairId = false;
    bool allowDoubleAttachment = false;
    bool chainGenerated = false;
    float segmentLength = 0.2f;
    float slackAmount = 0;
    /// Stand-in record: the points this one generated chains to, in order.
    std::vector<engine::Handle<ChainPoint>> generatedTo;

    static void Fields(engine::FieldList<ChainPoint>& f) {
        using C = ChainPoint;
        f("chainPairId", &C::chainPairId)("isPrimarySettings", &C::isPrimarySettings)(
            "useSubsequentChainPairId", &C::useSubsequentChainPairId)("allowDoubleAttachment", &C::allowDoubleAttachment)(
            "segmentLength", &C::segmentLength)("slackAmount", &C::slackAmount);
    }
    /// The same letter of the other team; any value above 7 gives T1_A.
    static ChainPairID SwapChainPairIDSide(ChainPairID id) {
        int v = static_cast<int>(id);
        return v < 0 || v > 7 ? ChainPairID::T1_A : static_cast<ChainPairID>((v + 4) % 8);
    }
    /// The next letter of the same team, D wrapping to A; any value above 7 gives T1_A.
    static ChainPairID GetSubsequentChainPairID(ChainPairID id) {
        int v = static_cast<int>(id);
        return v < 0 || v > 7 ? ChainPairID::T1_A : static_cast<ChainPairID>(v / 4 * 4 + (v % 4 + 1) % 4);
    }
    void GenerateChain(ChainPoint& pair) {
        chainGenerated = pair.chainGenerated = true;
        generatedTo.push_back(&pair);
    }
};

template <>
struct engine::EnumNames<ChainPoint::ChainPairID> {
    using T = ChainPoint::ChainPairID;
    static constexpr EnumName<T> names[] = {{T::T1_A, "T1_A"}, {T::T1_B, "T1_B"}, {T::T1_C, "T1_C"}, {T::T1_D, "T1_D"},
                                            {T::T2_A, "T2_A"}, {T::T2_B, "T2_B"}, {T::T2_C, "T2_C"}, {T::T2_D, "T2_D"}};
};
