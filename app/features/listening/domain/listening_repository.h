#pragma once

namespace vesk {

// The listening module's access to its content, submissions and attempt history. Stand-in: its
// operations come with the listening module.
class ListeningRepository {
public:
    virtual ~ListeningRepository() = default;
};

} // namespace vesk
