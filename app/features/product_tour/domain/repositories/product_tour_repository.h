#pragma once

namespace vesk {

// Whether the tour has already run to its end on this device.
class ProductTourRepository {
public:
    virtual ~ProductTourRepository() = default;
    [[nodiscard]] virtual bool isAutoSeen() = 0;
    virtual void markAutoSeen() = 0;
};

} // namespace vesk
