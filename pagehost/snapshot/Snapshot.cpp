/*
 * Ties the snapshot parts together: the controls are painted on a new canvas, written as a PNG or
 * dumped as text. Picture and dump both pass the caller's label function through LabelOrDefault. A
 * size the canvas refuses gives an empty canvas, which PngWriter then declines to write.
 */
#include "pagehost/snapshot/Snapshot.h"

#include "pagehost/snapshot/Canvas.h"
#include "pagehost/snapshot/PngWriter.h"
#include "pagehost/snapshot/SnapshotDump.h"
#include "pagehost/snapshot/SnapshotPainter.h"
#include "pagehost/snapshot/TextRenderer.h"

#include <string>

namespace hvr::host {

namespace {

const ImageLabelFn& LabelOrDefault(const ImageLabelFn& label)
{
    // Static, because a reference is returned and must stay valid after the call.
    static const ImageLabelFn kDefault = DefaultImageLabel;
    return label ? label : kDefault;
}

} // namespace

std::u16string DefaultImageLabel(const std::u16string& skin, int index)
{
    // Digits are ASCII, so widening each char is enough: skin "icon" with index 3 gives "icon#3".
    const std::string number = std::to_string(index);
    return skin + u"#" + std::u16string(number.begin(), number.end());
}

Canvas RenderSnapshot(SnapshotControls controls, const ImageLabelFn& label, SnapshotSize size)
{
    Canvas canvas(size.width, size.height, SnapshotPainter::kBackground);
    TextRenderer text;
    SnapshotPainter painter(canvas, text, LabelOrDefault(label), size.skinColour);
    painter.Paint(controls);
    return canvas;
}

bool WritePng(const std::string& linuxPath, SnapshotControls controls, const ImageLabelFn& label, SnapshotSize size)
{
    return PngWriter::Write(linuxPath, RenderSnapshot(controls, label, size));
}

std::string TextDump(SnapshotControls controls, const ImageLabelFn& label, const LayoutPlacedFn& layoutPlaced)
{
    return SnapshotDump(LabelOrDefault(label), layoutPlaced).Dump(controls);
}

} // namespace hvr::host
