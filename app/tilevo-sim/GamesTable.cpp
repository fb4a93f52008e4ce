/*
 * Takes rows from several threads in any order and writes them to a temporary file in index order.
 * Put stores a row in a ring of slots under the mutex, and the writer thread in WriteRows drains
 * the unbroken run of ready rows starting at _written. Finish sets the row count, joins the writer
 * and renames the file into place; without it, the destructor stops the writer and removes the
 * file.
 */
#include "app/tilevo-sim/GamesTable.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/AtomicFile.h"

namespace Tile::SimApp {

GamesTable::GamesTable(const std::filesystem::path& file, const std::string& header)
    : _file(file),
      _temp(engine::AtomicFile::TempPathFor(file)),
      _rows(kWindow),
      _ready(kWindow, 0) {
    _out = std::fopen(_temp.c_str(), "wb");
    if (!_out)
        throw std::runtime_error(
            fmt::format("cannot write {0}: {1}", _temp.string(), std::strerror(errno)));
    _failed = std::fputs(header.c_str(), _out) < 0;
    // Started last, because the thread uses the file and the ring at once.
    _writer = std::thread([this] { WriteRows(); });
}

GamesTable::~GamesTable() {
    if (_writer.joinable()) {
        {
            std::lock_guard lock(_mutex);
            _end = _written;  // stop at what is in
        }
        _rowIn.notify_all();
        _writer.join();
    }
    if (_out) {
        std::fclose(_out);
        std::error_code ec;
        std::filesystem::remove(_temp, ec);
    }
}

void GamesTable::Put(int index, std::string row) {
    std::unique_lock lock(_mutex);
    // With _written at 10, index 4105 may enter, but 4106 waits, since it shares slot 10 with the
    // row still due.
    _rowOut.wait(lock, [&] { return index < _written + kWindow; });
    const size_t slot = static_cast<size_t>(index % kWindow);
    _rows[slot] = std::move(row);
    _ready[slot] = 1;
    // Just the next row due can let the writer go on; rows further ahead are picked up when it
    // drains.
    if (index == _written) _rowIn.notify_one();
}

void GamesTable::WriteRows() {
    std::string batch;
    std::unique_lock lock(_mutex);
    for (;;) {
        _rowIn.wait(lock, [&] {
            return _ready[static_cast<size_t>(_written % kWindow)] ||
                   (_end >= 0 && _written >= _end);
        });
        if (_end >= 0 && _written >= _end) return;
        // Every row that is in, in order, goes to the file outside the lock.
        batch.clear();
        while (_ready[static_cast<size_t>(_written % kWindow)] && (_end < 0 || _written < _end)) {
            const size_t slot = static_cast<size_t>(_written % kWindow);
            batch += _rows[slot];
            _rows[slot].clear();
            _ready[slot] = 0;
            ++_written;
        }
        // The rows are now in batch and their slots are free, so waiting threads can go on during
        // the write.
        _rowOut.notify_all();
        lock.unlock();
        const bool ok = std::fwrite(batch.data(), 1, batch.size(), _out) == batch.size();
        lock.lock();
        // After a failed write the loop keeps draining, so that threads in Put do not block;
        // Finish reports the failure.
        _failed = _failed || !ok;
    }
}

void GamesTable::Finish(int rows) {
    {
        std::lock_guard lock(_mutex);
        _end = rows;
    }
    _rowIn.notify_all();
    // Every row below the count must have been put, or the writer keeps waiting for the gap and
    // this join does not return.
    _writer.join();
    const bool complete = _written == rows;
    // Synced before the rename, so that the final name does not come to stand for data not yet on
    // disk.
    bool ok = !_failed && complete && std::fflush(_out) == 0 && ::fsync(::fileno(_out)) == 0;
    ok = std::fclose(_out) == 0 && ok;
    // Keeps the destructor from closing the file again.
    _out = nullptr;
    std::error_code ec;
    if (ok) std::filesystem::rename(_temp, _file, ec);
    if (!ok || ec) {
        std::filesystem::remove(_temp, ec);
        throw std::runtime_error("cannot write " + _file.string());
    }
}

}  // namespace Tile::SimApp
