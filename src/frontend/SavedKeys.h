#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

// Every key the game keeps in the saved store, with its type and the value a read gives while
// the key is absent. Code that reads or writes a saved key goes through this table, so a key's
// text and default are written down exactly once.
class SavedKeys {
public:
    struct Int {
        std::string_view key;
        std::int32_t absent;
        std::int32_t read(engine::KeyValueStore& store) const;
        void write(engine::KeyValueStore& store, std::int32_t value) const;
        bool exists(engine::KeyValueStore& store) const;
    };

    struct Float {
        std::string_view key;
        float absent;
        float read(engine::KeyValueStore& store) const;
        void write(engine::KeyValueStore& store, float value) const;
        bool exists(engine::KeyValueStore& store) const;
    };

    struct Text {
        std::string_view key;
        std::string_view absent;
        std::string read(engine::KeyValueStore& store) const;
        void write(engine::KeyValueStore& store, const std::string& value) const;
        bool exists(engine::KeyValueStore& store) const;
    };

    // A family of int keys: the prefix directly followed by a number's decimal digits
    // ("Level" and 3 give "Level3").
    struct NumberedInt {
        std::string_view prefix;
        std::int32_t absent;
        std::string key(int number) const;
        std::int32_t read(engine::KeyValueStore& store, int number) const;
        void write(engine::KeyValueStore& store, int number, std::int32_t value) const;
    };

    // The coin balance. No bound is enforced beyond the int32 range (see changeCoins).
    static constexpr Int totalCash{"TotalCash", 0};
    // 1 once the level with that LevelNo has been completed.
    static constexpr NumberedInt levelCompleted{"Level", 0};
    // "dayunlock" + n = 1: the n-th level (n = 2..5) was unlocked by a rewarded video.
    static constexpr NumberedInt dayUnlocked{"dayunlock", 0};
    // 1 = item i of the vehicle shop, or of the gun shop, is owned.
    static constexpr NumberedInt vehicleOwned{"Vehicle", 0};
    static constexpr NumberedInt gunOwned{"Gun", 0};
    // 1 = each shop marks all of its items owned when it opens. Never written by the game.
    static constexpr Int unlockAllCars{"UnlockAllCars", 0};
    // The daily-reward day that the next claim pays.
    static constexpr Int currentDay{"CurrentDay", 0};
    // Local date-time text of the last daily-reward claim; absent means never claimed.
    static constexpr Text lastClaimTime{"LastClaimTime", ""};
    static constexpr Text playerName{"name", ""};
    static constexpr Text companyName{"Companyname", ""};
    static constexpr Text flagName{"flagname", ""};
    // "image1" .. "image5".
    static constexpr Text picture{"pic", ""};
    // 1 = touch arrow buttons, 0 = steering wheel or tilt.
    static constexpr Int controlScheme{"Control", 0};
    // With "Control" 0: 1 = tilt was chosen, 0 = the steering wheel.
    static constexpr Int controlTilt{"ControlTilt", 0};
    // 1 = on, 0 = off.
    static constexpr Int sound{"Sound", 0};
    static constexpr Int profilePanelShow{"profilepanelshow", 0};
    // Master volume from the volume slider, normally 0..1.
    static constexpr Float volumeValue{"VolumeValue", 0.0f};

    // Changes the coin balance by a read of the whole balance and a write of the changed one,
    // and returns the new balance. A change that would pass the int32 limits stops at the
    // limit: wrapping round would turn a rich player into a debtor.
    static std::int32_t changeCoins(engine::KeyValueStore& store, std::int64_t change);
};
