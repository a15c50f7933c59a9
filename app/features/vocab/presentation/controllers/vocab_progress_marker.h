#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The entry page's two buttons: marks an entry "known" or "learning" through the progress
// controller of the app's container. Each press starts a mark of its own; a failed one shows
// nothing and reloads nothing.
class VocabProgressMarker : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void mark(const QString &entryId, const QString &statusId);
};

} // namespace vesk
