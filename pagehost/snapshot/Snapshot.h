#pragma once
// Snapshots of the host's window: the page's controls, in creation order,
// drawn to a PNG of the screen, and the same controls as a text dump.
//
// Skin bundles do not exist here, so an image is drawn as a labelled box; the
// label comes from a callback that names an image of a skin (by default
// "skin#index").

#include "pagehost/controls/ControlState.h"
#include "pagehost/snapshot/Canvas.h"

#include <functional>
#include <span>
#include <string>

namespace hvr::host {

inline constexpr int kSnapshotWidth = 1024;
inline constexpr int kSnapshotHeight = 600;

struct SnapshotSize {
    int width = kSnapshotWidth;
    int height = kSnapshotHeight;
    // The unit's skin colour (as CommSvc reports it, code 250): the image
    // boxes take its tint; -1 when none was reported.
    int skinColour = -1;
};

using SnapshotControls = std::span<const ControlState* const>;
using ImageLabelFn = std::function<std::u16string(const std::u16string& skin, int index)>;
// Whether a control stands where a layout put it (its id and rectangle are a
// layout record's); a control that does not was placed by the page's code.
using LayoutPlacedFn = std::function<bool(const ControlState& control)>;

// "skin#index".
std::u16string DefaultImageLabel(const std::u16string& skin, int index);

// Draws every shown control and writes the picture whole (a temporary file
// that then takes the name). False, with a debug line, when it could not be
// written. An empty label callback stands for the default.
bool WritePng(const std::string& linuxPath, SnapshotControls controls, const ImageLabelFn& label = DefaultImageLabel,
              SnapshotSize size = {});
// The same picture on a canvas.
Canvas RenderSnapshot(SnapshotControls controls, const ImageLabelFn& label = DefaultImageLabel, SnapshotSize size = {});

// UTF-8 text: one block per control, sorted by id and, for equal ids, by
// creation order; hidden controls are listed as hidden. Without a placement
// callback every control counts as placed by a layout.
std::string TextDump(SnapshotControls controls, const ImageLabelFn& label = DefaultImageLabel,
                     const LayoutPlacedFn& layoutPlaced = nullptr);

} // namespace hvr::host
