#pragma once
// A disk that fails as it writes a file's blocks out (full only then, or a network share gone):
// while the object lives, every fsync() in this test program fails with `error`.
//
// It stands in for the C library's fsync() in this test program, so it sees the calls the code
// under test makes.
class FailingSyncs {
public:
    explicit FailingSyncs(int error);
    ~FailingSyncs();
    FailingSyncs(const FailingSyncs&) = delete;
    FailingSyncs& operator=(const FailingSyncs&) = delete;
    // How many calls failed so far.
    int Failed() const;
};
