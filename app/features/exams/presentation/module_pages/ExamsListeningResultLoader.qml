import QtQuick
import Vesk.Exams

// The result of a stored listening attempt, rebuilt from its id (see ExamsResultLoaderPage).
ExamsResultLoaderPage {
    module: "listening"
}
