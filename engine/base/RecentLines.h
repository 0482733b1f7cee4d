#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Engine {

// The latest lines of an open-ended record, such as the calls a vendor
// stand-in was asked: tests read them, and a long session must not grow them
// without end. At least the newest `keep` lines are kept; older ones go in
// batches, so adding stays cheap.
class RecentLines {
public:
    static constexpr std::size_t DefaultKeep = 1000;

    explicit RecentLines(std::size_t keep = DefaultKeep)
        : _keep(keep > 0 ? keep : 1)
    {
    }

    void Add(std::string line)
    {
        if (_lines.size() >= 2 * _keep)
            _lines.erase(_lines.begin(), _lines.end() - static_cast<std::ptrdiff_t>(_keep - 1));
        _lines.push_back(std::move(line));
    }

    // Oldest first.
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    std::size_t _keep;
    std::vector<std::string> _lines;
};

} // namespace Engine
