import QtQuick
import Vesk.Core
import Vesk.Ui
import Vesk.GrammarDaily

// The grammar of the day opens on its two tracks: the lesson of the day and the QCM by level.
// The tracks are fixed, so the hub never loads or fails, also without a connection.
VkModuleExerciseTypePage {
    id: page
    objectName: "grammarDailyChoicePage"

    loading: false
    hasError: false
    types: {
        const tracks = GrammarDailyPages.tracks();
        const list = [];
        for (let i = 0; i < tracks.length; ++i) {
            const track = tracks[i];
            list.push({
                id: track.id,
                title: track.title,
                subtitle: VkTexts.text(track.subtitleId, []),
                prompt: VkTexts.text(track.promptId, []),
                imagePath: track.imagePath,
                progress: 0,
                part: i + 1,
                durationMinutes: track.durationMinutes,
                playsAllowed: 0
            });
        }
        return list;
    }
    pageData: VkModuleExerciseTypePageData {
        title: qsTrId("grammarChoiceTitle")
        description: qsTrId("grammarChoiceDescription")
        eyebrow: "Grammatik"
        progressLabel: ""
        icon: "spellcheck"
        stateTitle: "Grammatik"
        showProgress: false
    }

    // The module's stored attempts are read on workers while the learner picks a track.
    Component.onCompleted: GrammarDailyPages.readStoresAhead()

    // Nothing was loaded, so there is nothing to load again.
    onRetry: {}
    onBack: GrammarDailyPages.go("enrich")
    onTypeSelected: function(typeId) { GrammarDailyPages.openTrack(typeId); }
}
