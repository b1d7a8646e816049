// One page plug-in run by the host over a copy of the demo tree, fed fuzzed
// service reports through the services' own event path (the host's callback
// routes each to the page's WindowProc). What the page reads comes from its
// table (pages/<plug-in>.page, HVR_PAGE_TABLE):
//
//   plugin FILE                     the plug-in's file name
//   show PAGEID [SUBPAGE]           a screen to drive (one or more)
//   report SERVICE CODE value       a report whose lParam is a number
//   report SERVICE CODE block       a report with the block its code's
//                                   contract fixes, of the size the services'
//                                   table gives (services/core/SvcBlockTable.h;
//                                   a text: its room, ended by its zero)
//   wait MS                         time passes (the page's timers)
//   gps CHARS                       a GPS record from the host processor
//                                   (WM_HVRSETTINGINFO 254): six strings,
//                                   each made from CHARS fuzzed bytes read
//                                   as UTF-8 text (sent only once a GPS
//                                   monitor page has attached its window)
//
// An input is: one byte choosing the screen, then steps, each one byte
// choosing a report or wait line and the bytes of its value (4, little-
// endian), block (its size, zero-filled when the input ends first) or GPS
// record (6 x CHARS).

#include "fuzz/FuzzSupport.h"
#include "pagehost/program/HostSession.h"
#include "services/core/SvcBlockContract.h"
#include "services/core/SvcCore.h"
#include "platform/Unicode.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Screen {
    UINT pageId = 0;
    std::optional<UINT> subPage;
};

struct Step {
    enum class Kind { Value, Block, Wait, Gps } kind = Kind::Value;
    std::u16string service;
    DWORD code = 0;
    size_t size = 0; // block bytes, the milliseconds of a wait, or a GPS string's bytes
    bool text = false; // the block is a text: its last unit stays its zero
};

struct Table {
    std::string plugin;
    std::vector<Screen> screens;
    std::vector<Step> steps;
};

[[noreturn]] void BadTable(const std::string& line)
{
    std::cerr << "page table " << HVR_PAGE_TABLE << ": cannot read \"" << line << "\"\n";
    std::exit(2);
}

// The block that the services' contract fixes for the step's code.
bool ReadBlockSize(Step& step)
{
    const std::optional<hvr::SvcBlockSize> block = hvr::SvcBlockContract::Find(step.service, step.code);
    if (!block)
        return false;
    step.size = block->size;
    step.text = block->form == hvr::SvcBlockForm::Text;
    return true;
}

Table ReadTable()
{
    Table table;
    std::ifstream file(HVR_PAGE_TABLE);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb) || verb[0] == '#')
            continue;
        if (verb == "plugin") {
            words >> table.plugin;
        } else if (verb == "show") {
            Screen screen;
            UINT sub = 0;
            if (!(words >> screen.pageId))
                BadTable(line);
            if (words >> sub)
                screen.subPage = sub;
            table.screens.push_back(screen);
        } else if (verb == "report") {
            Step step;
            std::string service;
            std::string form;
            if (!(words >> service >> step.code >> form))
                BadTable(line);
            step.service.assign(service.begin(), service.end());
            step.kind = form == "block" ? Step::Kind::Block : Step::Kind::Value;
            if (form != "block" && form != "value")
                BadTable(line);
            if (form == "block" && !ReadBlockSize(step))
                BadTable(line + " (no block in the services' table)");
            table.steps.push_back(step);
        } else if (verb == "gps") {
            Step step;
            step.kind = Step::Kind::Gps;
            if (!(words >> step.size))
                BadTable(line);
            table.steps.push_back(step);
        } else if (verb == "wait") {
            Step step;
            step.kind = Step::Kind::Wait;
            if (!(words >> step.size))
                BadTable(line);
            table.steps.push_back(step);
        } else {
            BadTable(line);
        }
    }
    if (table.plugin.empty() || table.screens.empty() || table.steps.empty())
        BadTable("(plugin, show and report lines)");
    return table;
}

// The demo tree with the build's services and plug-ins in its program folder.
void MakeTree(const std::string& root)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(HVR_DEMO_DIR, error))
        if (entry.path().filename() != "scenarios")
            fs::copy(entry.path(), fs::path(root) / entry.path().filename(),
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(HVR_MODULE_DIR, error)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".dll" && extension != ".QPage")
            continue;
        const fs::path copy = fs::path(root) / "PageHost" / entry.path().filename();
        fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing, error);
        // libFuzzer keeps the coverage counters of every module it has seen:
        // a library the host unloads again must stay mapped.
        dlopen(copy.c_str(), RTLD_NOW | RTLD_NODELETE);
    }
}

struct Run {
    Table table;
    std::ostringstream notes;
    hvr::hostprog::HostSession session{notes};
    size_t screen = static_cast<size_t>(-1);

    Run() : table(ReadTable())
    {
        MakeTree(hvr::fuzz::FuzzRoot::Root());
        hvr::hostprog::HostSessionOptions options;
        options.root = hvr::fuzz::FuzzRoot::Root();
        std::string error;
        if (!session.Start(options, error)) {
            std::cerr << "the host does not start: " << error << "\n" << notes.str();
            std::exit(2);
        }
    }

    void ShowScreen(size_t index)
    {
        if (index == screen)
            return;
        screen = index;
        std::string error;
        const Screen& target = table.screens[index];
        if (!session.Show(target.pageId, target.subPage, error)) {
            std::cerr << "the page does not show: " << error << "\n";
            std::exit(2);
        }
    }
};

Run& TheRun()
{
    static Run* run = new Run; // lives for the whole process, as the host does
    return *run;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    TheRun();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Run& run = TheRun();
    run.ShowScreen(data[0] % run.table.screens.size());
    for (size_t pos = 1; pos < size;) {
        const Step& step = run.table.steps[data[pos++] % run.table.steps.size()];
        const size_t wanted = step.kind == Step::Kind::Block ? step.size
                              : step.kind == Step::Kind::Gps ? step.size * hvr::host::HostProcessor::GpsRecord().size()
                                                             : sizeof(DWORD);
        std::vector<BYTE> bytes(wanted, 0);
        const size_t taken = std::min(wanted, size - pos);
        std::memcpy(bytes.data(), data + pos, taken);
        pos += taken;
        DWORD number = 0;
        if (step.kind == Step::Kind::Value)
            std::memcpy(&number, bytes.data(), sizeof(number));
        switch (step.kind) {
        case Step::Kind::Wait:
            run.session.Wait(static_cast<DWORD>(step.size));
            continue;
        case Step::Kind::Value:
            hvr::SvcCore::Instance().Raise(step.service, step.code, hvr::SvcData::Value(static_cast<LPARAM>(static_cast<LONG>(number))));
            break;
        case Step::Kind::Block:
            if (step.text)
                bytes[bytes.size() - 1] = bytes[bytes.size() - 2] = 0;
            if (!hvr::SvcCore::Instance().Raise(step.service, step.code, hvr::SvcData::Block(std::move(bytes))))
                hvr::fuzz::Fail("the services refuse a block of the size their table gives");
            break;
        case Step::Kind::Gps: {
            hvr::host::HostProcessor::GpsRecord record;
            for (size_t i = 0; i < record.size(); ++i)
                record[i] = hvr::FromUtf8Lossy(std::string_view(
                    reinterpret_cast<const char*>(bytes.data()) + i * step.size, step.size));
            run.session.Processor().SendGpsRecord(record);
            break;
        }
        }
        run.session.Pump();
    }
    return 0;
}
