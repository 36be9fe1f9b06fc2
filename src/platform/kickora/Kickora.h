#pragma once

// Placeholder awaiting the application-launch layer: the object the start-up
// creates and ends. It knows no applications yet.

namespace platform {

class ModelDescription;

class Kickora {
public:
    bool initializeAppInfo(ModelDescription* /*database*/) { return true; }
};

} // namespace platform
