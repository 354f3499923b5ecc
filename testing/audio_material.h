#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/listening/note_segmenter.h"

// Audio that the listening tests and the pitch benchmark build for
// themselves: guitar notes rendered offline from a SoundFont, alone or in
// phrases that ring into each other, and what a room adds (mains hum, pink
// noise, the babble of people talking), mixed at a chosen level.
namespace fretlark::testing {

constexpr int kMaterialRate = 48000;

// A note of a score, in seconds from the start of the clip.
struct ScoreNote {
  double onset = 0;
  int midi = 0;
  double seconds = 1;  // until its note-off
  int velocity = 90;
};

// Renders scores with one SoundFont through FluidSynth, reverb and chorus on
// as the program plays them. Any SoundFont FluidSynth reads (.sf2, .sf3).
class GuitarRenderer {
 public:
  explicit GuitarRenderer(const std::string& soundFont);
  ~GuitarRenderer();
  GuitarRenderer(const GuitarRenderer&) = delete;
  GuitarRenderer& operator=(const GuitarRenderer&) = delete;

  bool ok() const;
  // The mono clip of `notes` played with `program`, `seconds` long, the whole
  // instrument `detuneCents` off (a pitch bend held throughout).
  std::vector<float> render(const std::vector<ScoreNote>& notes, int program, double seconds,
                            double detuneCents = 0);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Each note of [lowest, highest] at each velocity, one after another, held
// `held` seconds, then `gap` seconds of silence.
std::vector<ScoreNote> notesAlone(int lowest, int highest, const std::vector<int>& velocities,
                                  double held = 1.0, double gap = 0.4);

// A melody as a guitarist plays it: `count` notes at `perMinute`, steps of a
// few semitones with now and then a leap, about one note in seven repeated.
// Each note rings `ring` seconds into the next one; a negative `ring` damps
// it that long before the next one begins.
std::vector<ScoreNote> phrase(unsigned seed, int count, double perMinute, int lowest, int highest,
                              double ring);

// The end of the last note plus `tail` seconds.
double scoreSeconds(const std::vector<ScoreNote>& notes, double tail = 0.6);

std::vector<float> pinkNoise(std::size_t count, unsigned seed);
// Several people talking at once: voiced syllables with gliding pitches and
// moving formants, some hissed consonants, pauses.
std::vector<float> babble(std::size_t count, unsigned seed, int talkers = 6);
// Mains hum: the mains frequency with its 2nd and 3rd harmonics.
std::vector<float> hum(std::size_t count, double mainsHz);
// A steady sine.
std::vector<float> sine(std::size_t count, double hz, double peak);

double rmsDb(const std::vector<float>& samples);
double peakDb(const std::vector<float>& samples);
void scaleToPeakDb(std::vector<float>& samples, double db);
void scaleToRmsDb(std::vector<float>& samples, double db);
// Adds `noise` (repeated if shorter) so that the notes, measured over their
// first second, lie `snrDb` above it.
void mixAtSnr(std::vector<float>& clip, const std::vector<ScoreNote>& notes,
              std::vector<float> noise, double snrDb);
// Adds `other` sample for sample.
void add(std::vector<float>& clip, const std::vector<float>& other);

// How the notes taken from a clip compare with its score.
struct Scored {
  int notes = 0, exact = 0, octave = 0, otherWrong = 0, missed = 0;
  int extra = 0;                                  // taken again before the next note began
  int early = 0;                                  // taken before the first note began
  int outOfRange = 0;                             // outside [lowest, highest]
  std::vector<double> latencies;                  // onset to judgement, exact notes, ms
  std::map<std::pair<int, int>, int> confusions;  // (played, heard or -1) -> count
  std::vector<std::pair<int, int>> extras;        // (played, taken again as)

  void add(const Scored& other);
};
// Each taken note belongs to the last note that began before it was taken;
// the first one there is that note's answer.
Scored scoreTaken(const std::vector<ScoreNote>& notes, const std::vector<TakenNote>& taken,
                  int lowest, int highest);

const char* noteName(int midi);  // "C#4"

}  // namespace fretlark::testing
