#pragma once
#include <cstdint>

// Every variable of a game, kept by the game screen for the whole run. All fields are 16-bit signed;
// a flag holds -1 for True and 0 for False; geometry is in twips. Each rectangle is left, width, top,
// height. The record starts at 0 and survives the screen's unload.
struct GameScreenState {
  std::int16_t roachLeft = 0;
  std::int16_t roachWidth = 0;
  std::int16_t roachTop = 0;
  std::int16_t roachHeight = 0;
  std::int16_t sprayLeft = 0;
  std::int16_t sprayWidth = 0;
  std::int16_t sprayTop = 0;
  std::int16_t sprayHeight = 0;
  std::int16_t cheeseLeft = 0;
  std::int16_t cheeseWidth = 0;
  std::int16_t cheeseTop = 0;
  std::int16_t cheeseHeight = 0;
  std::int16_t cheese2Left = 0;
  std::int16_t cheese2Width = 0;
  std::int16_t cheese2Top = 0;
  std::int16_t cheese2Height = 0;
  std::int16_t frameOssan = 0;
  std::int16_t frameWalkUp = 0;
  std::int16_t frameWalkDown = 0;
  std::int16_t frameWalkRight = 0;
  std::int16_t frameWalkLeft = 0;
  std::int16_t frameWalkUpRight = 0;
  std::int16_t frameWalkDownRight = 0;
  std::int16_t frameWalkUpLeft = 0;
  std::int16_t frameWalkDownLeft = 0;
  std::int16_t frameFlyUp = 0;
  std::int16_t frameFlyRight = 0;
  std::int16_t frameFlyDown = 0;
  std::int16_t frameFlyLeft = 0;
  std::int16_t flying = 0;
  std::int16_t frameSprayRight = 0;
  std::int16_t frameSprayLeft = 0;
};

static_assert(sizeof(GameScreenState) == 32 * sizeof(std::int16_t));
