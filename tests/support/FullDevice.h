#pragma once

#include <QIODevice>

#include <algorithm>

namespace zantry::testing {

// Takes `capacity` bytes, then refuses more, like a full disk.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 capacity) : capacity_(capacity) { open(WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override {
        const qint64 taken = std::min(len, capacity_);
        capacity_ -= taken;
        return taken == 0 ? -1 : taken;
    }

private:
    qint64 capacity_;
};

}  // namespace zantry::testing
