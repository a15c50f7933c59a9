import QtQuick
import Vesk.Exams

// The result of a stored reading attempt, rebuilt from its id (see ExamsResultLoaderPage).
ExamsResultLoaderPage {
    module: "reading"
}
