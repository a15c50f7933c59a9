// Fuzz target: the e-mail field validator. Any text gets an answer without crashing or hanging
// (the pattern runs on whatever a learner types or pastes), and a text it accepts has one "@"
// with a dot somewhere after it.

#include "core/validation/form_validators.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const vesk::FieldValidator validator = vesk::FormValidators::email();
    const QString value = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (!validator(value).has_value()) {
        const QString accepted = value.trimmed();
        const auto at = accepted.indexOf(QLatin1Char('@'));
        if (accepted.count(QLatin1Char('@')) != 1 || accepted.indexOf(QLatin1Char('.'), at) < 0)
            std::abort();
    }
    return 0;
}
