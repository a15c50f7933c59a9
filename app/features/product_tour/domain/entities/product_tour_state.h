#pragma once

#include <QHashFunctions>
#include <QMetaType>

namespace vesk {

// Where the guided tour stands: running or not, and its step (0 whenever it is not running).
struct ProductTourState {
    Q_GADGET
    Q_PROPERTY(bool isActive MEMBER isActive CONSTANT)
    Q_PROPERTY(int stepIndex MEMBER stepIndex CONSTANT)

public:
    bool isActive = false;
    int stepIndex = 0;

    [[nodiscard]] static ProductTourState inactive() { return {}; }
    [[nodiscard]] static ProductTourState activeAt(int step) { return {true, step}; }
    [[nodiscard]] ProductTourState copyWith(int nextStepIndex) const { return {isActive, nextStepIndex}; }

    bool operator==(const ProductTourState &) const = default;
};

[[nodiscard]] inline size_t qHash(const ProductTourState &state, size_t seed = 0) noexcept
{
    return qHashMulti(seed, state.isActive, state.stepIndex);
}

} // namespace vesk

Q_DECLARE_METATYPE(vesk::ProductTourState)
