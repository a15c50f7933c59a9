import QtQuick
import Vesk.ProductTour

// A floating check button as a tour stop: the tooltip above it, scrolled into view.
ProductTourShowcaseTarget {
    tooltipPosition: ProductTourShowcaseTooltipPosition.Above
    scrollIntoView: true
}
