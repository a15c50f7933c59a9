// Fuzz target: the records' JSON readers. The first byte picks a record ('0' to '9', so that the
// corpus stays readable text; other bytes wrap around), the rest is its JSON.
// A reader either returns a record or refuses the value with the JSON error; anything
// else (a crash, another exception) is a finding. A reading payload must also survive its
// stored form unchanged.

#include "features/exam_day/domain/entities/exam_block.h"
#include "features/exam_day/domain/entities/exam_notification.h"
#include "features/exam_day/domain/entities/exam_result.h"
#include "features/exam_day/domain/entities/exam_session_summary.h"
#include "features/home/data/models/home_data.h"
#include "features/listening/domain/entities/listening_exercise_payload.h"
#include "features/modelltests/domain/entities/modelltest_of_the_week.h"
#include "features/reading/domain/entities/reading_exercise_payload.h"
#include "features/sprachbausteine/domain/entities/sprachbausteine_exercise_payload.h"
#include "features/writing/domain/entities/writing_correction_result.h"
#include "shared/models/exercise_attempt.h"
#include "shared/models/user/user_model.h"
#include "shared/utils/json_errors.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void read(uint8_t kind, const QJsonObject &json)
{
    using namespace vesk;
    switch (static_cast<uint8_t>(kind - '0') % 10) {
    case 0:
        (void)UserModel::fromJson(json);
        break;
    case 1:
        (void)ExerciseAttempt::fromJson(json);
        break;
    case 2:
        (void)ListeningExercisePayload::fromJson(json);
        break;
    case 3: {
        // What was read is stored in its serialised form and read back from it: it must come
        // back equal, or a stored copy would differ from the payload it was made from.
        const auto payload = ReadingExercisePayload::fromJson(json);
        const auto stored = QJsonDocument(serializeReadingExercisePayload(payload)).toJson(QJsonDocument::Compact);
        if (!(parseReadingExercisePayload(QJsonDocument::fromJson(stored).object()) == payload))
            std::abort();
        break;
    }
    case 4:
        (void)SprachbausteineExercisePayload::fromJson(json);
        break;
    case 5:
        // The exam day's readers are total: none may refuse or fail on any object.
        (void)ExamResult::fromJson(json);
        (void)ExamAttempt::fromJson(json);
        (void)ExamBlockContent::fromJson(json);
        (void)ExamBlockSubmitResult::fromJson(json);
        (void)ExamNotifications::fromJson(json);
        if (const auto content = ExamBlockContent::fromJson(json))
            (void)content->listeningTeile();
        break;
    case 6:
        (void)ExamSessionSummary::fromJson(json);
        break;
    case 7:
        (void)ModelltestOfTheWeek::fromJson(json);
        break;
    case 8:
        (void)HomeData::fromProgressMe(json);
        break;
    default:
        (void)WritingCorrectionResult::fromJson(json);
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1)));
    if (!document.isObject())
        return 0;
    try {
        read(data[0], document.object());
    } catch (const vesk::json::JsonError &) {
    }
    return 0;
}
