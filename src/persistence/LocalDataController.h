#pragma once

#include <functional>
#include <map>
#include <string>

namespace FrameWork {

// Every LocalData record opened in this run, by type name, with the way to store it.
class LocalDataController {
public:
    struct Entry {
        const void* instance = nullptr;
        std::function<void()> save;
    };
    static std::map<std::string, Entry>& Datas();
    static void SaveAllData();
    static void ResetStatics();
};

}  // namespace FrameWork
