#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// What the tour's sample result page shows of the writing module: the fixed sample correction,
// served at once, with no request and nothing read from the device.
class ProductTourScorePreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant correction READ correction CONSTANT)

public:
    explicit ProductTourScorePreview(QObject *parent = nullptr);

    [[nodiscard]] QVariant correction() const;
};

} // namespace vesk
