#pragma once
// SnapshotPainter: draws a page's shown controls on a canvas, in creation
// order (later controls over earlier ones): each as its rectangle, outlined
// and filled by kind, with its text and its state (greyed when disabled,
// inverted while pressed, a check mark, a slider's knob, a list's rows, a
// picker's entry, a balance grid's marker), and its images as labelled boxes.

#include "pagehost/controls/ControlState.h"
#include "pagehost/snapshot/Canvas.h"
#include "pagehost/snapshot/Snapshot.h"
#include "pagehost/snapshot/TextRenderer.h"

#include <string_view>
#include <vector>

namespace hvr::host {

class SnapshotPainter {
public:
    static constexpr Rgb kBackground = {16, 18, 24};
    static constexpr Rgb kDefaultText = {236, 236, 236};
    static constexpr Rgb kDisabledFill = {58, 58, 58};
    static constexpr Rgb kDisabledText = {128, 128, 128};
    // The unit's skin colour none was reported for.
    static constexpr int kNoSkinColour = -1;

    // skinColour: the unit's skin colour as CommSvc reports it; the image
    // boxes (the skin's pictures) are drawn in that colour's tint.
    SnapshotPainter(Canvas& canvas, TextRenderer& text, ImageLabelFn label, int skinColour = kNoSkinColour);

    void Paint(SnapshotControls controls);

private:
    struct Look {
        Rgb fill;
        Rgb outline;
        Rgb text;
        bool enabled;
    };

    void PaintControl(const ControlState& control);
    Look LookOf(const ControlState& control) const;
    void PaintImageBox(const ControlState& control, const Look& look);
    void PaintText(const ControlState& control, const Look& look);
    void PaintKindState(const ControlState& control, const Look& look);
    void PaintCheck(const ControlState& control, const Look& look);
    void PaintStateButton(const ControlState& control, const Look& look);
    void PaintSlider(const ControlState& control, const Look& look);
    void PaintList(const ControlState& control, const Look& look);
    void PaintBalance(const ControlState& control, const Look& look);
    void PaintSmallLabel(const RECT& rect, const std::u16string& label, UINT format, Rgb colour);
    // The image's name in small type in a corner of its box that the
    // control's text leaves free (none when every corner is taken).
    void PaintImageLabel(const ControlState& control, const RECT& box, const std::u16string& label, Rgb colour);

    Canvas& m_canvas;
    TextRenderer& m_text;
    ImageLabelFn m_label;
    int m_skinColour = kNoSkinColour;
};

// The pixel size of a control's first font (the default when it has none).
int FontPixelSize(const ControlState& control);
// The width scale of a control's first font's face (TextRenderer::WidthScaleOf).
double FontWidthScale(const ControlState& control);

// A control's own text as the painter draws it: the text (a picker's entry),
// the rectangle it is laid out in and its format; `drawn` false when there is
// none to draw.
struct ControlText {
    std::u16string_view text;
    RECT area = {};
    UINT format = 0;
    bool drawn = false;
};
ControlText TextOf(const ControlState& control);

// The cells of a list row as the painter places them: cell index and the
// span [left, right) each is drawn in, with its format.
struct ListSpan {
    int cell = 0;
    long long left = 0;
    long long right = 0;
    UINT format = 0;
};
std::vector<ListSpan> ListSpans(const ControlState& control);
// The room a list cell's text has in its span.
long long CellTextWidth(const ListSpan& span);

} // namespace hvr::host
