/*
 * Opens a file first and judges it afterwards, through the descriptor, so the kind and size checks
 * apply to the very file that is read even if the path is replaced meanwhile. Refusals by kind or
 * by stated size come before any content is read; the loop then enforces the limit again on the
 * bytes that actually arrive. A failure returns early with a message in error and leaves bytes
 * unset.
 */
#include "platform/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace sc {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

struct Fd {
    int fd;
    // Closes the descriptor on each way out of read; the -1 of a failed open is skipped.
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::string FileReader::sizeText(size_t bytes) {
    // Only exact multiples get the larger unit, so nothing is rounded: 1572864 gives "1536 KiB"
    // and 1500 gives "1500 bytes".
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileReader::Result FileReader::read(const std::filesystem::path& file, Options options) {
    Result out;
    // Non-blocking so that opening a FIFO without a writer returns at once; the
    // descriptor goes back to blocking reads below once it is known to be allowed.
    Fd f{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (f.fd < 0) {
        out.error = std::string("cannot open the file (") + std::strerror(errno) + ")";
        return out;
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) {
        out.error = std::string("cannot read the file (") + std::strerror(errno) + ")";
        return out;
    }
    const bool regular = S_ISREG(st.st_mode);
    // A directory is refused even when regularOnly is false.
    if (!regular && (options.regularOnly || S_ISDIR(st.st_mode))) {
        out.error = "not a regular file (" + kindOf(st.st_mode) + ")";
        return out;
    }
    const std::string limit = "larger than the limit of " + sizeText(options.maxBytes);
    if (regular && st.st_size > 0 && size_t(st.st_size) > options.maxBytes) {
        out.error = limit + " (" + std::to_string(st.st_size) + " bytes)";
        return out;
    }
    // Left non-blocking, a pipe whose writer has nothing ready yet would fail with EAGAIN instead
    // of waiting.
    if (!regular) ::fcntl(f.fd, F_SETFL, ::fcntl(f.fd, F_GETFL) & ~O_NONBLOCK);

    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", f.fd);
    std::error_code ec;
    out.opened = std::filesystem::read_symlink(link, ec);
    if (ec) out.opened = std::filesystem::weakly_canonical(file, ec);
    if (ec) out.opened.clear();

    std::string bytes;
    try {
        bytes.resize(regular ? size_t(st.st_size) : size_t(0));
        size_t used = 0;
        for (;;) {
            // Even a regular file read to its stated size gets more room, because only a read
            // returning 0 proves the end. Under the default limit a 100-byte file grows the buffer
            // to 4096, reads 0 and is cut back to 100.
            if (used == bytes.size()) {
                // One byte past the limit tells a file at the limit from a longer one.
                if (used > options.maxBytes) break;
                bytes.resize(std::min(options.maxBytes + 1, std::max<size_t>(used * 2, 4096)));
            }
            const ssize_t n = ::read(f.fd, bytes.data() + used, bytes.size() - used);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.error = std::string("cannot read the file (") + std::strerror(errno) + ")";
                return out;
            }
            if (n == 0) break;
            used += size_t(n);
        }
        if (used > options.maxBytes) {
            out.error = limit;
            return out;
        }
        bytes.resize(used);
    } catch (const std::bad_alloc&) {
        out.error = "not enough memory to read the file";
        return out;
    }
    out.bytes = std::move(bytes);
    return out;
}

} // namespace sc
