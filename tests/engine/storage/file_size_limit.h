#pragma once
// While one is alive, no file of the process may grow past `bytes`: a write beyond
// fails with EFBIG (SIGXFSZ ignored), as on a full disk, a failure root meets too.

#include <sys/resource.h>

#include <csignal>

namespace engine::testing {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &was_);
        struct rlimit small = was_;
        small.rlim_cur = bytes;
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &was_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit was_ {};
    void (*oldHandler_)(int) = nullptr;
};

}  // namespace engine::testing
