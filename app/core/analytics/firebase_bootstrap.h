#pragma once

#include <QCoroTask>

namespace vesk {

// Creates the analytics client's application with the build's options. With the shipped
// placeholder options it never does: analytics stays off.
class FirebaseBootstrap {
public:
    // Whether the analytics client can be used; never fails.
    [[nodiscard]] static QCoro::Task<bool> initialize();
};

} // namespace vesk
