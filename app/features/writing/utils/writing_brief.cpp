#include "features/writing/utils/writing_brief.h"

namespace vesk {

WritingBriefContent writingBriefContent(const WritingExercisePayload &payload, const QString &fallbackText,
    const std::optional<QStringList> &orderedBulletPoints, const std::optional<QStringList> &checklist)
{
    WritingBriefContent brief;
    brief.intro = payload.intro.trimmed();
    if (payload.stimulus) {
        const WritingStimulus &stimulus = *payload.stimulus;
        brief.hasStimulus = true;
        brief.stimulusHeading = stimulus.heading.trimmed();
        brief.stimulusBody = stimulus.body.trimmed();
        for (const QString &feature : stimulus.features)
            brief.stimulusFeatures.append(QStringLiteral("• ") + feature);
        brief.stimulusCallToAction = stimulus.callToAction.trimmed();
        if (stimulus.contact) {
            brief.hasContact = true;
            brief.contactName = stimulus.contact->name.trimmed();
            brief.contactLines = stimulus.contact->lines;
        }
    }
    brief.instructions = payload.taskInstructions.trimmed();
    const QStringList points = orderedBulletPoints ? *orderedBulletPoints : payload.bulletPoints;
    for (qsizetype index = 0; index < points.size(); ++index)
        brief.numberedPoints.append(QStringLiteral("%1. %2").arg(index + 1).arg(points.at(index)));
    brief.closingReminder = payload.closingReminder.trimmed();
    if (checklist) {
        for (const QString &item : *checklist)
            brief.checklist.append(QStringLiteral("✓ ") + item);
    }
    const bool noTask = payload.intro.isEmpty() && !payload.stimulus && payload.taskInstructions.isEmpty()
        && payload.bulletPoints.isEmpty();
    if (noTask)
        brief.fallback = fallbackText.trimmed();
    return brief;
}

QVariantMap WritingBriefContent::toVariantMap() const
{
    return QVariantMap{
        {QStringLiteral("intro"), intro},
        {QStringLiteral("hasStimulus"), hasStimulus},
        {QStringLiteral("stimulusHeading"), stimulusHeading},
        {QStringLiteral("stimulusBody"), stimulusBody},
        {QStringLiteral("stimulusFeatures"), stimulusFeatures},
        {QStringLiteral("stimulusCallToAction"), stimulusCallToAction},
        {QStringLiteral("hasContact"), hasContact},
        {QStringLiteral("contactName"), contactName},
        {QStringLiteral("contactLines"), contactLines},
        {QStringLiteral("instructions"), instructions},
        {QStringLiteral("numberedPoints"), numberedPoints},
        {QStringLiteral("closingReminder"), closingReminder},
        {QStringLiteral("checklist"), checklist},
        {QStringLiteral("fallback"), fallback},
    };
}

} // namespace vesk
