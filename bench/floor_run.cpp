// The floor of a whole run: a trivial C++ program that does only what the
// dialogue cannot avoid.  It reads the keystrokes line by line from standard
// input, writes the screen bytes of a run to standard output and the report
// bytes to answer.txt, with plain writes, nothing else.  The bytes come from
// the two files named on the command line (a run of veldran kept them).
//
//     floor_run SCREEN REPORT <keys

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace {

std::string slurp(const char* path) {
    std::string bytes;
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return bytes;
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, std::size_t(n));
    close(fd);
    return bytes;
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: floor_run SCREEN REPORT <keys\n";
        return 2;
    }
    const std::string screen = slurp(argv[1]), report = slurp(argv[2]);
    std::size_t lines = 0;
    for (std::string line; std::getline(std::cin, line);) ++lines;
    const int fd = open("answer.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool ok = write_all(1, screen) && fd >= 0 && write_all(fd, report) && close(fd) == 0;
    return ok && lines > 0 ? 0 : 1;
}
