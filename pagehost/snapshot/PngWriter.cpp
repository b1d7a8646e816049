/*
 * Encodes a canvas with libpng into a temporary file and renames that over the target once
 * everything has reached the disk. Write handles the names, the rename and the removal of the
 * temporary file on failure, while WriteTo owns the descriptor and does the encoding, flushing and
 * closing. At several steps FileFaults is asked first or alongside, and any answer but None makes
 * that step count as failed.
 */
#include "pagehost/snapshot/PngWriter.h"

#include "platform/Debug.h"
#include "platform/FileFaults.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hvr::host {

namespace {

constexpr const char* kTempSuffix = ".XXXXXX";
constexpr mode_t kFileMode = 0644;

void ReportErrno(const char* what, const std::string& path)
{
    NKDbgPrintfW(u"Snapshot: %hs %hs failed: %hs\n", what, path.c_str(), std::strerror(errno));
}

} // namespace

bool PngWriter::Write(const std::string& linuxPath, const Canvas& canvas)
{
    if (linuxPath.empty()) {
        NKDbgPrintfW(u"Snapshot: PNG without a file name, not written\n");
        return false;
    }
    if (canvas.Empty()) {
        NKDbgPrintfW(u"Snapshot: empty canvas, %hs not written\n", linuxPath.c_str());
        return false;
    }
    // Being in the target's own directory keeps both names on one file system, which rename needs
    // to replace the file in one step.
    std::string tempPath = linuxPath + kTempSuffix;
    if (FileFaults::Hit(FileStep::Create) != FileFault::None) {
        NKDbgPrintfW(u"Snapshot: cannot create a temporary file for %hs\n", linuxPath.c_str());
        return false;
    }
    // mkstemp replaces the X's in tempPath itself, so the string names the real file from here on.
    const int fd = mkstemp(tempPath.data());
    if (fd < 0) {
        ReportErrno("creating a temporary file for", linuxPath);
        return false;
    }
    if (!WriteTo(fd, tempPath, canvas)) {
        unlink(tempPath.c_str());
        return false;
    }
    if (FileFaults::Hit(FileStep::Move) != FileFault::None || rename(tempPath.c_str(), linuxPath.c_str()) != 0) {
        ReportErrno("renaming the temporary file to", linuxPath);
        unlink(tempPath.c_str());
        return false;
    }
    return true;
}

// Takes the descriptor over: it is closed on every path.
bool PngWriter::WriteTo(int fd, const std::string& tempPath, const Canvas& canvas)
{
    // mkstemp creates the file readable by its owner only. A failure here is reported but does not
    // stop the write.
    if (fchmod(fd, kFileMode) != 0)
        ReportErrno("setting the mode of", tempPath);
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        ReportErrno("opening", tempPath);
        // Until fdopen succeeds the descriptor has to be closed by hand; afterwards fclose does
        // it.
        close(fd);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.Width());
    image.height = static_cast<png_uint_32>(canvas.Height());
    image.format = PNG_FORMAT_RGB;
    const int written = png_image_write_to_stdio(&image, file, 0, canvas.Pixels().data(), canvas.Stride(), nullptr) &&
                        FileFaults::Hit(FileStep::Write) == FileFault::None;
    if (!written)
        NKDbgPrintfW(u"Snapshot: writing %hs failed: %hs\n", tempPath.c_str(), image.message);
    png_image_free(&image);
    // fflush hands the stdio buffer to the kernel and fsync then pushes it to the disk; the order
    // matters, and both come before the rename.
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0 &&
                         FileFaults::Hit(FileStep::Flush) == FileFault::None;
    if (!flushed)
        ReportErrno("flushing", tempPath);
    // Runs even after a failed write or flush, so the stream is released; a failing close also
    // fails the whole write.
    const bool closed = std::fclose(file) == 0;
    if (!closed)
        ReportErrno("closing", tempPath);
    return written && flushed && closed;
}

} // namespace hvr::host
