/*
 * Runs an X server as a child process and reads its screen from a mapped file. The constructor
 * works in order: a private directory, a pipe, the fork, the wait for the display number, the
 * mapping. A step that fails returns early with pixels_ still null, which is what ok() tests, and
 * the destructor undoes whatever had been reached. ProcessCpuSeconds stands apart and needs only a
 * process id.
 */
#include "bench/desktop/Xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

} // namespace

double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The program's name stands in parentheses and may itself hold spaces or brackets, so the
    // fields are counted from the last bracket.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::vector<std::string> fields;
    std::string field;
    for (char c : line.substr(close + 2)) {
        if (c == ' ') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    if (fields.size() < 13) {
        return 0;
    }
    // Clock ticks to seconds: at 100 ticks a second, 200 + 50 ticks give 2.5.
    return (std::stod(fields[11]) + std::stod(fields[12])) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

Xvfb::Xvfb(int screenWidth, int screenHeight) : width_(screenWidth), height_(screenHeight) {
    static int count = 0;
    dir_ = fs::temp_directory_path() / ("quillmoor-xvfb-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    fs::create_directories(dir_);
    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        (void)close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir", dir_.c_str(), "-br",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    (void)close(fds[1]);
    char buffer[16] = {};
    // Blocks until the server writes its number. If the exec fails, the child's exit closes the
    // last write end and this returns 0.
    const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
    (void)close(fds[0]);
    if (n <= 0) {
        return;
    }
    // The display's number and a newline.
    char name[24];
    std::snprintf(name, sizeof name, ":%d", std::atoi(buffer));
    display_.assign(name);
    const std::string file = (dir_ / "Xvfb_screen0").string();
    const int fd = open(file.c_str(), O_RDONLY);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0) {
        return;
    }
    size_ = static_cast<std::size_t>(st.st_size);
    // Shared, so what the server draws later shows here too; the mapping outlives the descriptor.
    void* map = mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
    (void)close(fd);
    if (map == MAP_FAILED) {
        return;
    }
    map_ = static_cast<const unsigned char*>(map);
    // The file is an XWD dump: big-endian 32-bit header words, then 12 bytes a colour, then the
    // pixels. A 160-byte header and 256 colours put the pixels at 160 + 3072 = 3232.
    const std::uint32_t header = bigEndian(map_), ncolours = bigEndian(map_ + 19 * 4);
    bytesPerLine_ = bigEndian(map_ + 12 * 4);
    pixels_ = map_ + header + ncolours * 12;
}

Xvfb::~Xvfb() {
    if (map_ != nullptr) {
        munmap(const_cast<unsigned char*>(map_), size_);
    }
    // The guard matters: kill with -1 would signal every process we may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

} // namespace bench
