#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// A text for the learner before translation: the id of one of our texts (app/translations) and
// the values of its %1, %2, ... C++ hands these to QML, which turns them into words with qsTrId
// (VkTexts.text), so that a language switch reaches every shown text at once: a text translated
// in C++ would keep the language it was made in.
//
// A text that has no id of ours (the server's own words, a date) travels as plain(): an empty
// id and the text as the only argument; it is shown as it is.
struct TextKey {
    Q_GADGET
    QML_VALUE_TYPE(textKey)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QStringList arguments MEMBER arguments)
    Q_PROPERTY(bool isEmpty READ isEmpty)

public:
    QString id;
    QStringList arguments;

    TextKey() = default;
    // From a text id; C++ writes it inside QT_TRID_NOOP, so that the texts check finds it.
    explicit TextKey(QString textId, QStringList textArguments = {})
        : id(std::move(textId))
        , arguments(std::move(textArguments))
    {
    }

    [[nodiscard]] static TextKey plain(const QString &text) { return TextKey(QString(), {text}); }

    [[nodiscard]] bool isPlain() const { return id.isEmpty() && !arguments.isEmpty(); }
    // Neither an id nor a plain text: nothing to show.
    [[nodiscard]] bool isEmpty() const { return id.isEmpty() && arguments.isEmpty(); }

    bool operator==(const TextKey &) const = default;
};

} // namespace vesk

Q_DECLARE_METATYPE(vesk::TextKey)
