#pragma once
// How a game of objective play ended; GamePlayManager::GameOver shows the matching
// dialogue. Other numbers show nothing.
#include <cstdint>

#include "platform/core/Codec.h"

enum class GameOverState : int32_t { Success = 0, Fail = 1 };

template <> struct sc::EnumNames<GameOverState> {
    static constexpr std::pair<const char*, GameOverState> values[] = {
        {"Success", GameOverState::Success},
        {"Fail", GameOverState::Fail},
    };
};
