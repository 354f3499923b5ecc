/*
 * Picks the General MIDI SoundFont and loads it into a fresh FluidSynth synthesizer. find() tries
 * the candidates in order and skips non-files, .sf3 files and files FluidSynth does not recognise,
 * noting why each was refused. load() creates the synthesizer and reads the file, collecting the
 * FluidSynth errors logged on this thread into the failure detail.
 */
#include "core/sound/backends/soundfont_loader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <sys/resource.h>
#include <unistd.h>

#include "core/sound/backends/sound_log.h"
#include "core/sound/midi_backend.h"

namespace fretlark {
namespace {

// The niceness of the SoundFont load.
constexpr int kLoadNice = 10;

bool isCompressedSoundFont(const std::filesystem::path& path) {
  // The extension is compared without regard to case: "GM.SF3" becomes ".sf3".
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return ext == ".sf3";
}

}  // namespace

std::string SoundFontLoader::find(std::string& why) const {
  std::vector<std::string> refused;
  for (const auto& candidate : candidates_) {
    std::error_code ec;
    const std::filesystem::path path(candidate);
    if (!std::filesystem::is_regular_file(path, ec)) continue;
    const auto target = std::filesystem::canonical(path, ec);
    // A link whose own name ends in .sf2 but whose target is an .sf3 is refused too; when the link
    // cannot be resolved, only its own name is checked.
    if (isCompressedSoundFont(path) || (!ec && isCompressedSoundFont(target))) {
      refused.push_back(path.filename().string() + " is compressed");
      continue;
    }
    if (!fluid::api().fluid_is_soundfont(candidate.c_str())) {
      refused.push_back(path.filename().string() + " is not a SoundFont");
      continue;
    }
    return candidate;
  }
  // why stays empty when no candidate is a regular file at all.
  why = refused.empty() ? "" : sound_log::joined(refused, "; ");
  return {};
}

SoundFontLoader::Loaded SoundFontLoader::load(fluid_settings_t* settings, const std::string& path,
                                              bool politely, const std::function<bool()>& skip) {
  // With a thread id, this lowers the priority of the calling thread only, not the whole process.
  if (politely) ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kLoadNice);
  // The capture lives until return, so errors from both the synthesizer's creation and the file
  // load are collected.
  sound_log::ErrorCapture capture;
  Loaded loaded;
  // code stays 0 (kMidiOk) both after a successful load and after a skipped one.
  loaded.synth.reset(fluid::api().new_fluid_synth(settings));
  if (loaded.synth == nullptr) {
    loaded.code = kMidiOpenFailed;
    loaded.detail = "the synthesizer could not be created";
    return loaded;
  }
  // Channels get their instruments from the program changes sent to them.
  if (skip() ||
      fluid::api().fluid_synth_sfload(loaded.synth.get(), path.c_str(), 0) != FLUID_FAILED)
    return loaded;
  // This is reached only when the load failed; for example, the messages {"bad chunk", "load
  // failed"} become "bad chunk load failed".
  const std::string why = sound_log::joined(capture.messages(), " ");
  loaded.code = kMidiNoSoundFont;
  loaded.detail = "the SoundFont " + path + " could not be read" + (why.empty() ? "" : ": " + why);
  return loaded;
}

}  // namespace fretlark
