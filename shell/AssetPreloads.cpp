/*
 * Lists the asset files to read ahead and queues them with the director's preloader. ListAssets
 * joins the picture table, the font and the sound table into one sequence, GameAssets keeps that
 * sequence for the whole process, and PreloadGameAssets hands it over. The splash makes that call
 * at the end of its init and can then watch the preloader's count of waiting files before it
 * leaves.
 */
#include "shell/AssetPreloads.h"

#include "engine/Director.h"

namespace shell {

namespace {

using Kind = engine::Preloader::Kind;

// The order of the result matters, so a new picture belongs at the place its size gives it, not at
// the end of the table. The null entry holds the font's place in that order, because the font
// brings a page picture of its own.
std::vector<engine::Preloader::File> ListAssets() {
    // Longest side first, then area: the order that packs them tightest.
    const char* const pictures[] = {
        "standard2.png",
        "greenfelt.png",
        "simple2.png",
        "broadcast_achieved.png",
        "broadcast_bonusscore.png",
        "broadcast_firetime.png",
        "broadcast_lastchance.png",
        "broadcast_levelcomplete.png",
        "broadcast_levelfailed.png",
        "broadcast_startmove.png",
        "broadcast_starttime.png",
        "starexplode.png",
        "cardsuit3.png",
        nullptr, // the font and its page picture (512 × 320) come here
        "cardsuit2.png",
        "suitflame2.png",
        "flame2.png",
        "piece.png",
        "appmainmenu.png",
        "applogo.png",
        "levelbutton0.png",
        "levelbutton1.png",
        "levelbutton2.png",
        "levelbutton3.png",
        "levelbutton4.png",
        "levelbutton5.png",
        "levelbuttonl.png",
        "icon256.png",
        "levelbutto00.png",
        "levelbutto01.png",
        "levelbutto02.png",
        "levelbutto03.png",
        "levelbutto04.png",
        "cardflame2.png",
        "blue2.png",
        "glow2.png",
        "appbuttonmenu.png",
        "appbuttonnext.png",
        "appbuttonok.png",
        "appbuttonreplay.png",
        "apprbuttonbackslash.png",
        "apprbuttonsound.png",
        "focusring.png",
        "appbuttonquit.png",
        "apprbuttonback.png",
        "apprbuttonfind.png",
        "apprbuttonpause.png",
        "apprbuttonurl.png",
        "subbutton0.png",
        "subbutton1.png",
        "subbutton2.png",
        "subbutton3.png",
        "subbutton4.png",
        "subbuttonc.png",
        "subbuttonl.png",
        "Tile_ALL.png",
        "Tile_F_20_NE.png",
        "Tile_F_20_NW.png",
        "Tile_F_20_SE.png",
        "Tile_F_20_SW.png",
        "pieces.png",
        "infinite.png",
        "Tile_E_11_N.png",
        "Tile_E_11_S.png",
        "Tile_E_12_E.png",
        "Tile_E_12_W.png",
        "Tile_E_13_NE.png",
        "Tile_E_13_NW.png",
        "Tile_E_13_SE.png",
        "Tile_E_13_SW.png",
        "check.png",
    };
    // The sound manager's list, and the banner's victory sound it plays unlisted.
    const char* const sounds[] = {
        "sound_take.ogg",   "sound_set.ogg",         "sound_victory2.ogg", "sound_cardthrow.ogg", "sound_victory.ogg",
        "sound_joy.ogg",    "sound_star_effect.ogg", "sound_error.ogg",    "sound_score1.ogg",    "sound_score2.ogg",
        "sound_score3.ogg", "sound_score4.ogg",      "sound_score5.ogg",   "sound_score6.ogg",    "sound_score7.ogg",
        "sound_score8.ogg", "sound_score9.ogg",      "sound_score10.ogg",  "sound_move.ogg",
    };
    std::vector<engine::Preloader::File> files;
    for (const char* picture : pictures) {
        // Turns the placeholder into the font entry, which needs another kind than its neighbours.
        // Thirteen pictures precede it, so the font lands at index 13 and cardsuit2.png at index
        // 14. A second null would queue the font twice.
        if (picture == nullptr) {
            files.push_back({Kind::Font, "mandala.fnt"});
        } else {
            files.push_back({Kind::Picture, picture});
        }
    }
    // Sounds go last, so they never come between two pictures that are to be packed one after the
    // other.
    for (const char* sound : sounds) files.push_back({Kind::Sound, sound});
    return files;
}

} // namespace

// The list is built at the first call, and later calls return the same vector. The reference
// therefore stays valid until the statics are destroyed at exit, and callers need no copy.
const std::vector<engine::Preloader::File>& GameAssets() {
    static const std::vector<engine::Preloader::File> files = ListAssets();
    return files;
}

// Only queues the files; the reading happens in later frames. A screen that must have them all has
// to wait until the preloader's waiting() reaches 0, as the splash does when files are still
// arriving.
void PreloadGameAssets() { engine::Director::Get().getPreloader().add(GameAssets()); }

} // namespace shell
