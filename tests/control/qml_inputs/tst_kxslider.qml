import QtQuick
import QtTest
import Quilvane.Control

// The slider's drawing: where the handle and the fill lie, the colours the
// palette gives, and the hover and press looks with their transitions.
Item {
    id: root

    width: 400
    height: 200

    TestCase {
        name: "KxSlider"
        when: windowShown

        Component {
            id: sliderComponent

            KxSlider {
                x: 20
                y: 20
            }
        }

        Component {
            id: mirroredComponent

            Item {
                property alias slider: slider

                width: 300
                height: 60
                LayoutMirroring.enabled: true
                LayoutMirroring.childrenInherit: true

                KxSlider {
                    id: slider
                }
            }
        }

        Component {
            id: paletteComponent

            KxPalette {}
        }

        function near(actual, expected) {
            const e = Qt.color(expected)
            return Math.abs(actual.r - e.r) < 0.005 && Math.abs(actual.g - e.g) < 0.005
                    && Math.abs(actual.b - e.b) < 0.005 && Math.abs(actual.a - e.a) < 0.005
        }

        function handleCentre(slider) {
            return slider.handle.x + slider.handle.width / 2
        }

        function fillEnd(slider) {
            const fill = findChild(slider, "fill")
            return slider.background.x + fill.x + fill.width
        }

        function test_newSliderStartsAtAQuarter() {
            const slider = createTemporaryObject(sliderComponent, root)
            compare(slider.value, 0.25)
            compare(slider.visualPosition, 0.25)
            compare(slider.handle.x, slider.leftPadding + 0.25 * (slider.availableWidth - 20))
            compare([slider.background.width, slider.background.height], [slider.availableWidth, 4])
            compare(slider.background.y + 2, slider.handle.y + 10)
            compare(slider.implicitWidth, 200)
            compare(slider.implicitHeight, 20 + slider.topPadding + slider.bottomPadding)
        }

        function test_fillEndsUnderTheDisc_data() {
            return [
                { tag: "minimum", value: 0, offset: -10 },
                { tag: "quarter", value: 0.25, offset: -5 },
                { tag: "maximum", value: 1, offset: 10 },
            ]
        }

        function test_fillEndsUnderTheDisc(data) {
            const slider = createTemporaryObject(sliderComponent, root, { value: data.value })
            fuzzyCompare(fillEnd(slider) - handleCentre(slider), data.offset, 0.001)
            compare(findChild(slider, "fill").x, 0)
        }

        function test_mirroredFillStillStartsLeft() {
            const holder = createTemporaryObject(mirroredComponent, root)
            const slider = holder.slider
            compare(slider.visualPosition, 0.75)
            compare(findChild(slider, "fill").x, 0)
            fuzzyCompare(fillEnd(slider) - handleCentre(slider), 5, 0.001)
        }

        function test_verticalIsDrawnHorizontally() {
            const slider = createTemporaryObject(sliderComponent, root, { orientation: Qt.Vertical })
            compare(slider.background.height, 4)
            compare(slider.background.width, slider.availableWidth)
            compare(slider.handle.x, slider.leftPadding + slider.visualPosition * (slider.availableWidth - 20))
        }

        // Only the text's red channel decides which alphas apply.
        function test_colours_data() {
            return [
                { tag: "red only", text: "#ff0000", alphas: [0.6, 0.2, 0.7] },
                { tag: "just above half", text: Qt.rgba(0.51, 0, 0, 1), alphas: [0.6, 0.2, 0.7] },
                { tag: "just below half", text: Qt.rgba(0.49, 1, 1, 1), alphas: [0.5, 0.1, 0.6] },
                { tag: "cyan", text: "#00ffff", alphas: [0.5, 0.1, 0.6] },
            ]
        }

        function test_colours(data) {
            const palette = createTemporaryObject(paletteComponent, root,
                                                  { text: data.text, accent: "#3070f0", base: "#fafafa" })
            const slider = createTemporaryObject(sliderComponent, root, { palette: palette })
            const text = Qt.color(data.text)
            const withAlpha = (alpha) => Qt.rgba(text.r, text.g, text.b, alpha)
            verify(near(slider.background.color, withAlpha(data.alphas[0])))
            verify(near(findChild(slider, "circleBlur").color, withAlpha(data.alphas[1])))
            verify(near(findChild(slider, "circleBorder").border.color, withAlpha(data.alphas[2])))
            verify(near(findChild(slider, "fill").color, "#3070f0"))
            verify(near(findChild(slider, "circleInner").color, "#3070f0"))
            verify(near(findChild(slider, "circleBase").color, "#fafafa"))

            // Bindings: a new text colour recolours at once.
            palette.text = "#000000"
            verify(near(slider.background.color, Qt.rgba(0, 0, 0, 0.5)))
        }

        function test_circles() {
            const slider = createTemporaryObject(sliderComponent, root)
            const sizes = ["circleBase", "circleBlur", "circleBorder", "circleInner"].map((name) => {
                const circle = findChild(slider, name)
                compare(circle.radius, circle.width / 2)
                compare(circle.x + circle.width / 2, 10)
                return circle.width
            })
            compare(sizes, [20, 26, 20, 12])
            compare(findChild(slider, "circleBlur").opacity, 0)
        }

        function test_releaseOverTheControlSnapsBack() {
            const slider = createTemporaryObject(sliderComponent, root)
            const inner = findChild(slider, "circleInner")
            const blur = findChild(slider, "circleBlur")
            const ring = findChild(slider, "circleBorder")
            const restRing = ring.borderColor
            const hx = slider.handle.x + 10
            const hy = slider.handle.y + 10

            mouseMove(slider, hx, hy)
            tryCompare(slider, "state", "hovered")
            verify(blur.opacity < 1) // fading in
            tryCompare(blur, "opacity", 1)

            mousePress(slider, hx, hy)
            compare(slider.state, "pressed")
            tryCompare(inner, "width", 10)
            tryVerify(() => Qt.colorEqual(ring.borderColor, slider.palette.accent))

            mouseRelease(slider, hx, hy)
            compare(slider.state, "hovered")
            compare(inner.width, 12)
            verify(Qt.colorEqual(ring.borderColor, restRing))
            compare(blur.opacity, 1)
        }

        function test_releaseAfterLeavingAnimatesBack() {
            const slider = createTemporaryObject(sliderComponent, root)
            const inner = findChild(slider, "circleInner")
            const blur = findChild(slider, "circleBlur")
            const hx = slider.handle.x + 10
            const hy = slider.handle.y + 10

            mouseMove(slider, hx, hy)
            mousePress(slider, hx, hy)
            tryCompare(inner, "width", 10)
            tryCompare(blur, "opacity", 1)
            // Dragged off the control, the handle goes on pressed.
            mouseMove(slider, hx, hy + 100)
            compare(slider.state, "pressed")
            mouseRelease(slider, hx, hy + 100)
            compare(slider.state, "")
            verify(inner.width < 12) // growing back
            compare(blur.opacity, 0)
            tryCompare(inner, "width", 12)
        }

        function test_disabledShowsNoHoverOrPress() {
            const slider = createTemporaryObject(sliderComponent, root, { enabled: false })
            compare(slider.opacity, 1)
            const hx = slider.handle.x + 10
            const hy = slider.handle.y + 10
            mouseMove(slider, hx, hy)
            mousePress(slider, hx + 40, hy)
            compare(slider.state, "")
            compare(findChild(slider, "circleBlur").opacity, 0)
            compare(slider.value, 0.25)
            mouseRelease(slider, hx + 40, hy)
        }
    }
}
