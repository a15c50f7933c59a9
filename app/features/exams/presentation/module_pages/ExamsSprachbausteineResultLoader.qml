import QtQuick
import Vesk.Exams

// The result of a stored sprachbausteine attempt, rebuilt from its id (see ExamsResultLoaderPage).
ExamsResultLoaderPage {
    module: "sprachbausteine"
}
