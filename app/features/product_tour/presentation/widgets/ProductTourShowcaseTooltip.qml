import QtQuick
import Vesk.ProductTour

// The tooltip of one stop: its texts with the tour's progress; Next advances the overlay, Skip
// dismisses it.
ProductTourTooltip {
    id: tooltip

    property ProductTourShowcaseView view

    ProductTourStateWatch {
        id: tour
    }

    stepNumber: tour.stepIndex + 1
    totalSteps: tour.stepCount
    isLastStep: tour.stepIndex > tour.stepCount - 2
    onNext: {
        if (view)
            view.next();
    }
    onSkip: {
        if (view)
            view.dismiss();
    }
}
