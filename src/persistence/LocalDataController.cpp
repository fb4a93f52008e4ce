/*
 * Holds the registry through which the opened records are saved in one pass, in name order.
 */
#include "src/persistence/LocalDataController.h"

#include "engine/core/StaticResets.h"

namespace FrameWork {

std::map<std::string, LocalDataController::Entry>& LocalDataController::Datas() {
    static std::map<std::string, Entry> datas;
    return datas;
}

void LocalDataController::SaveAllData() {
    for (auto& [name, entry] : Datas()) entry.save();
}

void LocalDataController::ResetStatics() {
    // Drops the entries only; the raw instance pointers own nothing.
    Datas().clear();
}

}  // namespace FrameWork

TILEVO_REGISTER_RESET(FrameWork::LocalDataController);
