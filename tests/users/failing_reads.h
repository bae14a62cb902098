#pragma once
// Reads of one file that fail partway, as on a disk with a bad sector: while the object lives,
// every read of that file through the system's read() gets its bytes up to `offset`, and a read
// from `offset` on fails with EIO. Other files read as ever.
//
// It stands in for the C library's read() in this test program, so it sees the reads Qt makes.
class FailingReads {
public:
    FailingReads(const char* nativePath, long long offset);
    ~FailingReads();
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
    // Whether the file could be found to fail it.
    bool Armed() const;
};
