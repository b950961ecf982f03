#pragma once
// Local stand-in for the install-attribution SDK: the game connects once with its API key.
// The key is a secret: it is checked but never logged, shown or written.
#include <string>

#include "engine/scene/World.h"

namespace engine {

class Attribution : public System {
public:
    /// Connects with `apiKey`. An empty key logs an error and leaves the SDK disconnected; a
    /// second connection does nothing.
    void Connect(const std::string& apiKey);
    bool IsConnected() const { return connected_; }

private:
    bool connected_ = false;
};

}  // namespace engine
