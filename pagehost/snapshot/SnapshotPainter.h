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

namespace hvr::host {

class SnapshotPainter {
public:
    static constexpr Rgb kBackground = {16, 18, 24};
    static constexpr Rgb kDefaultText = {236, 236, 236};
    static constexpr Rgb kDisabledFill = {58, 58, 58};
    static constexpr Rgb kDisabledText = {128, 128, 128};

    SnapshotPainter(Canvas& canvas, TextRenderer& text, ImageLabelFn label);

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

    Canvas& m_canvas;
    TextRenderer& m_text;
    ImageLabelFn m_label;
};

// The pixel size of a control's first font (the default when it has none).
int FontPixelSize(const ControlState& control);

} // namespace hvr::host
