#pragma once
// SnapshotDump: the page's controls as UTF-8 text, one block per control,
// sorted by id and, for equal ids, by creation order, so that the same page
// in the same state always gives the same text. A block holds every field of
// the control's state in a fixed order: the common fields first, then its
// kind's own state (list rows, slider range and position, check state,
// picker entries, ...).
//
//   button 0x1234 shown enabled rect=(10,20)-(110,60) text="Radio"
//     textrect=none area=none format=0x25 pressed=no kind={DC3FA1AB-B2D9-4581-9627-DB2ABB03B4A7}
//     skin="CarLogos.qskin" images=[CarLogos.qskin#3] colours=[0x080808] strings=[]
//     recorded=[]
//     font 0: height=30 width=0 ... face="Tahoma"
//     button held=0x0 holdms=800
//
// Colours are the COLORREF values the page passed, 0x00BBGGRR (red in the
// low byte), as "expect ID colour N C" takes them.
//
// A shown control's text (or list cell) that is wider than the room the
// picture gives it is followed by cut-to="..." with what the picture shows
// (cut at its end, with an ellipsis), so that a cut text is found in the dump;
// one with characters that no installed font has (drawn as empty boxes) is
// followed by no-glyph="..." with those characters.
//
// A shown control whose rectangle lies over part of another shown control's
// drawn text, above or below it, is followed by covers="0xID,..." (the
// controls whose text it cuts into, by id); one that holds the whole text
// (a backdrop behind it, a pop-up hiding it) covers nothing, nor does one
// whose meeting with the text lies wholly under a control painted between
// the two (the controls are painted in list order, each an opaque box: a
// pop-up's panel hides the page below it from the pop-up's texts). When
// neither of the two stands where a layout put it, both were placed by the
// page's own code and the mark reads covers="..." placed-by-page.

#include "pagehost/controls/ControlState.h"
#include "pagehost/snapshot/Snapshot.h"
#include "pagehost/snapshot/TextRenderer.h"

#include <memory>

#include <string>
#include <vector>

namespace hvr::host {

class SnapshotDump {
public:
    explicit SnapshotDump(ImageLabelFn label, LayoutPlacedFn layoutPlaced = nullptr);
    ~SnapshotDump();

    std::string Dump(SnapshotControls controls) const;

private:
    // The marks of each control (by its index) for the texts it covers.
    std::vector<std::string> CoverMarks(SnapshotControls controls) const;
    // Where the control's own text is drawn; false when none is.
    bool TextInk(const ControlState& control, RECT& ink) const;
    bool PlacedByLayout(const ControlState& control) const;
    std::string Block(const ControlState& control, const std::string& coverMark) const;
    std::string CommonLines(const ControlState& control, const std::string& coverMark) const;
    std::string FontLines(const ControlState& control) const;
    std::string KindLines(const ControlState& control) const;
    std::string ListLines(const ControlState& control) const;
    // ` cut-to="..."` when the text is cut in the picture, and ` no-glyph="..."`
    // with the characters of it no installed font can draw; else "".
    std::string TextMarks(std::u16string_view text, long long width, UINT format, int pixelSize) const;

    ImageLabelFn m_label;
    LayoutPlacedFn m_layoutPlaced;
    // Measures the texts as the picture lays them out.
    std::unique_ptr<TextRenderer> m_text;
};

} // namespace hvr::host
