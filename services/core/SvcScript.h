#pragma once
// The text form of a stand-in service script: one line per answer or event,
// as the host program's scenarios and the tests write them.
//
//   script   := line, lines separated by LF (a CR before the LF is ignored)
//   line     := blank | comment | entry [comment]
//   comment  := "#" and the rest of the line
//   entry    := kind service code payload option*
//   kind     := "answer"  answer the request code at once, inside the query
//                         call, on the caller's thread
//             | "queue"   answer it later on the window thread (see SvcCore)
//             | "data"    the block that a data read (GetSettingData,
//                         GetFactoryData) of that code copies out at once
//             | "event"   raise the event now, through every registration
//   service  := a service name as the call log writes it: SettingSvc,
//               FactorySettingSvc, AudioSvc, PhoneLinkSvc, CarBusSvc,
//               McuLinkSvc, CommSvc, DiscSvc, VirtualDiscSvc, TunerSvc,
//               SatTunerSvc, PodSvc, ChangerSvc, WlanSvc, LogoStoreSvc,
//               PathStoreSvc, VersionSvc
//   code     := number from 0 to 0xFFFFFFFF (wParam of the callback)
//   payload  := "value" number       lParam is the number itself
//             | "hex" bytes+         a block of those bytes
//             | "text" quoted        a block: the text as UTF-16LE with its
//                                    terminating zero
//             | "block" field+       a block built from typed fields, in order
//   field    := ("u8" | "u16" | "u32" | "u64") ":" number    little-endian
//             | ("i8" | "i16" | "i32" | "i64") ":" number    little-endian
//             | "zero:" count        count zero bytes
//             | "text:" quoted       UTF-16LE with its terminating zero
//             | "hex:" bytes         the bytes as written (no spaces)
//             | "textptr:" quoted    a pointer-sized field that points to the
//                                    text (UTF-16LE with its terminating
//                                    zero), which the block carries after
//                                    its last field; each callback's copy
//                                    points into that copy
//             | "textptr:null"       a pointer-sized zero
//   option   := "thread" ("caller" | "other")   events only: raise on the
//                                    calling thread (the default) or on a
//                                    second thread
//             | "message" number     report with this message instead of the
//                                    service's own (not for data)
//             | "reply" code         answer and queue only: the report goes
//                                    out with this code (wParam) instead of
//                                    the request's, as a service answers one
//                                    request by a report of another code
//   number   := ["-"] decimal digits | ["-"] "0x" hex digits
//   bytes    := pairs of hex digits, one or more pairs to a word: 01 02 or 0102
//   quoted   := '"' UTF-8 text '"' with the escapes \" \\ \n \r \t \0
//
// Examples (code 163 carries the 17-byte function block, code 6 the 20-byte
// date and time):
//   answer CommSvc 243 value 1
//   answer CommSvc 163 block u32:0x07FFFFFF u8:1 u8:0 u8:0 u8:0 u8:0 zero:7 u8:1
//   answer CommSvc 160 block u32:0x07FFFFFF u8:1 u8:0 u8:0 u8:0 u8:0 zero:7 u8:1 reply 163
//   queue SettingSvc 12 hex 01 02 03 04
//   queue CommSvc 6 block i32:2024 i32:5 i32:1 i32:12 i32:30
//   data SettingSvc 9 block i32:1
//   event CarBusSvc 255 hex FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF
//   event CarBusSvc 3 block hex:0F zero:15
//   event PhoneLinkSvc 4 text "0123" thread other
//   event CommSvc 7 value 3 message 0xA717
//   event SatTunerSvc 3 block i8:0 zero:7 i32:5 textptr:"Jazz"
//
// Numbers must fit the field (u8:256 and i8:-129 are errors); a block is never
// empty and holds at most kMaxBlockBytes.
//
// A report's block keeps its code's contract (SvcBlockTable.h, by the message
// the report goes out with and its code: the reply code when one is given): a
// block shorter than the record the contract fixes is an error that names
// the service, the code, the size given and the size fixed (with texts
// carried by textptr fields, the fields before them count); a longer block
// is taken as given. A code whose block is a text needs its terminating zero
// inside the block (the text payload always has it). Values and data blocks
// are not held to it: a data read copies at most the block into the caller's
// buffer.
//
// A malformed line is reported with its line, the column of the offending
// word (both from 1; for a block against its contract, the payload word) and
// the reason; a script with an error yields no lines at all.

#include "services/core/SvcData.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hvr {

enum class SvcScriptKind { Answer, Queue, Data, Event };

struct SvcScriptLine {
    SvcScriptKind kind = SvcScriptKind::Answer;
    std::u16string service;
    DWORD code = 0;
    SvcData data;
    bool otherThread = false;
    std::optional<UINT> message;
    // answer, queue: the code the report carries instead of `code`.
    std::optional<DWORD> replyCode;
};

struct SvcScriptError {
    size_t line = 0;
    size_t column = 0;
    std::string reason;

    // "line 2, column 17: <reason>"
    std::string Describe() const;
};

class SvcScript {
public:
    static constexpr size_t kMaxBlockBytes = 64 * 1024;

    // One line of text (no line feed in it). True with an empty `line` for a
    // blank or comment line; false with `error` (line number 1) when malformed.
    static bool ParseLine(std::string_view text, std::optional<SvcScriptLine>& line, SvcScriptError& error);
    // A whole script; on an error `lines` is left empty.
    static bool Parse(std::string_view text, std::vector<SvcScriptLine>& lines, SvcScriptError& error);
};

} // namespace hvr
