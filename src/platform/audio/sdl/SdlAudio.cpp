/*
 * Plays clips through SDL2_mixer, called by way of function pointers fetched at run time. open()
 * starts SDL's audio, loads the library, opens the device and indexes the clip folders, undoing
 * the earlier steps if one fails. The resulting State holds the pointers, the index and the clips
 * decoded so far, and its destructor shuts everything down. Playing looks a clip up in the cache,
 * then in the index, and decodes it if needed; failures are logged once per clip name and leave
 * silence.
 */
#include "platform/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <type_traits>

#include "platform/assets/TextAssets.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"

namespace tovos::platform {

namespace {

using ClipFiles = std::map<std::string, std::filesystem::path, std::less<>>;

// SDL2_mixer is loaded when the sound opens (after the first frame), not with the game: it links
// a dozen decoders and a MIDI synthesiser that cost start-up time and memory, and a machine
// without a sound device never maps them at all.
struct Mixer {
    // decltype takes each signature from the SDL_mixer header without calling the function, so the
    // types are checked at compile time and the program needs no link to the library.
    decltype(&Mix_Init) init = nullptr;
    decltype(&Mix_Quit) quit = nullptr;
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) loadWavRw = nullptr;
    decltype(&Mix_LoadMUS) loadMus = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_FreeMusic) freeMusic = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_GroupOldest) groupOldest = nullptr;
    decltype(&Mix_PlayMusic) playMusic = nullptr;
    decltype(&Mix_HaltMusic) haltMusic = nullptr;
    decltype(&Mix_PlayingMusic) playingMusic = nullptr;
    decltype(&Mix_VolumeMusic) volumeMusic = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

// The library's functions; nullopt when it is not installed (SDL_GetError says why). The library
// stays loaded for the run: it holds the decoders' state, and some of them cannot be unloaded.
std::optional<Mixer> loadMixer(const std::string& library) {
    void* handle = SDL_LoadObject(library.c_str());
    if (handle == nullptr) {
        return std::nullopt;
    }
    Mixer mixer;
    bool complete = true;
    // Casts the looked-up address to the type of the field it is given. A single missing function
    // clears `complete` for good.
    const auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(handle, name));
        complete = complete && function != nullptr;
    };
    bind(mixer.init, "Mix_Init");
    bind(mixer.quit, "Mix_Quit");
    bind(mixer.openAudio, "Mix_OpenAudio");
    bind(mixer.closeAudio, "Mix_CloseAudio");
    bind(mixer.allocateChannels, "Mix_AllocateChannels");
    bind(mixer.loadWavRw, "Mix_LoadWAV_RW");
    bind(mixer.loadMus, "Mix_LoadMUS");
    bind(mixer.freeChunk, "Mix_FreeChunk");
    bind(mixer.freeMusic, "Mix_FreeMusic");
    bind(mixer.playChannel, "Mix_PlayChannel");
    bind(mixer.haltChannel, "Mix_HaltChannel");
    bind(mixer.groupOldest, "Mix_GroupOldest");
    bind(mixer.playMusic, "Mix_PlayMusic");
    bind(mixer.haltMusic, "Mix_HaltMusic");
    bind(mixer.playingMusic, "Mix_PlayingMusic");
    bind(mixer.volumeMusic, "Mix_VolumeMusic");
    bind(mixer.volume, "Mix_Volume");
    // A library lacking even one function counts as not loaded, so code holding a Mixer from here
    // can call its pointers without null checks.
    if (!complete) {
        return std::nullopt;
    }
    return mixer;
}

// Maps clip names to files: music/theme.ogg becomes "theme", whatever subfolder it lies in.
// Folders are taken in the order given, and the first file to claim a name keeps it.
ClipFiles indexClips(const std::vector<std::filesystem::path>& folders) {
    ClipFiles files;
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            // A folder that does not exist is skipped without a message.
            continue;
        }
        // Sorted, so that the winner among same-named files does not depend on the file system.
        std::set<std::filesystem::path> found;
        // Errors go to ec instead of throwing: one while stepping ends the walk of this folder,
        // and the files found until then are kept. Extensions are compared exactly, so "hit.WAV"
        // is not indexed.
        for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file(ec) && (extension == ".wav" || extension == ".ogg")) {
                found.insert(it->path());
            }
        }
        for (const std::filesystem::path& path : found) {
            const std::string name = path.stem().string();
            if (!isPlainAssetName(name)) {
                continue;
            }
            // emplace leaves an existing entry alone. With a.ogg and a.wav side by side, a.ogg
            // sorts first and is used.
            if (!files.emplace(name, path).second) {
                logWarning("Sound clip \"" + name + "\" found twice; using " +
                           files[name].string() + ", not " + path.string());
            }
        }
    }
    return files;
}

}  // namespace

// Owns the decoded clips, the open device and a hold on SDL's audio subsystem. Build it only once
// the device is open, because the destructor closes all of these.
struct SdlAudio::State {
    explicit State(const Mixer& api) : mix(api) {}

    const Mixer mix;
    ClipFiles files;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::map<std::string, Mix_Music*, std::less<>> musics;
    std::set<std::string, std::less<>> reported;  // clips already logged as missing or bad
    bool musicStarted = false;

    // Playback stops before the clips it reads are freed, and the clips go before the mixer and
    // the subsystem close: the reverse of the order in which they were set up.
    ~State() {
        mix.haltChannel(-1);
        mix.haltMusic();
        for (auto& [name, chunk] : chunks) {
            mix.freeChunk(chunk);
        }
        for (auto& [name, music] : musics) {
            mix.freeMusic(music);
        }
        mix.closeAudio();
        mix.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The set is shared by every kind of failure, so a clip is logged for its first problem only,
    // be it as a sound or as music.
    void reportOnce(std::string_view clip, const std::string& line) {
        if (reported.emplace(clip).second) {
            logWarning(line);
        }
    }

    // The returned pointer leads into `files`, which is filled in open() and not changed
    // afterwards, so it stays valid as long as the State.
    const std::filesystem::path* fileOf(std::string_view clip) {
        const auto it = files.find(clip);
        if (it == files.end()) {
            reportOnce(clip, "No sound clip named \"" + std::string(clip) + "\"");
            return nullptr;
        }
        return &it->second;
    }

    // Only successes are cached. A clip that failed is tried again at each request, though its
    // warning is not repeated.
    Mix_Chunk* chunk(std::string_view clip) {
        if (const auto it = chunks.find(clip); it != chunks.end()) {
            return it->second;
        }
        const std::filesystem::path* file = fileOf(clip);
        if (file == nullptr) {
            return nullptr;
        }
        // The mixer leaks the file handle when it cannot decode the file, so we close it.
        SDL_RWops* source = SDL_RWFromFile(file->c_str(), "rb");
        // The 0 tells the mixer not to close the source itself, which leaves exactly one close,
        // the one below.
        Mix_Chunk* loaded = source != nullptr ? mix.loadWavRw(source, 0) : nullptr;
        if (source != nullptr) {
            SDL_RWclose(source);
        }
        if (loaded == nullptr) {
            // Mix_GetError is another name for SDL_GetError, so it needs no pointer in Mixer, and
            // it also explains a file that did not open.
            reportOnce(clip, "Sound clip " + file->string() + " cannot be read: " + Mix_GetError());
            return nullptr;
        }
        chunks.emplace(clip, loaded);
        return loaded;
    }

    // Kept apart from chunks because the mixer uses another type for music; a clip used both ways
    // is loaded once for each.
    Mix_Music* music(std::string_view clip) {
        if (const auto it = musics.find(clip); it != musics.end()) {
            return it->second;
        }
        const std::filesystem::path* file = fileOf(clip);
        if (file == nullptr) {
            return nullptr;
        }
        Mix_Music* loaded = mix.loadMus(file->c_str());
        if (loaded == nullptr) {
            reportOnce(clip, "Music " + file->string() + " cannot be read: " + Mix_GetError());
            return nullptr;
        }
        musics.emplace(clip, loaded);
        return loaded;
    }
};

namespace {

// Without sound hardware ALSA's library prints pages of complaints before SDL gives up on it;
// a machine without /dev/snd only tries the sound servers (unless the user chose a driver).
void skipAlsaWithoutSoundHardware() {
    std::error_code ec;
    if (std::getenv("SDL_AUDIODRIVER") == nullptr && !std::filesystem::exists("/dev/snd", ec)) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
    }
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(const SdlAudioOptions& options) {
    // Must come before the subsystem starts, since SDL chooses its driver then.
    skipAlsaWithoutSoundHardware();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("No sound, the game goes on silently: the audio system does not "
                               "start (") +
                   SDL_GetError() + ")");
        return nullptr;
    }
    const std::optional<Mixer> mix = loadMixer(options.mixerLibrary);
    if (!mix) {
        // The message is built before the clean-up, which could change SDL's error text.
        logWarning("No sound, the game goes on silently: " + options.mixerLibrary +
                   " does not load (" + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The result is not checked: an .ogg the mixer cannot decode is reported when it is first
    // asked for.
    mix->init(MIX_INIT_OGG);
    // 44100 Hz, 16-bit, stereo, in buffers of 1024 sample frames, about 23 ms each. A larger
    // buffer would delay sounds more, a smaller one leaves less time to fill it.
    if (mix->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarning(std::string("No sound, the game goes on silently: no audio device opens (") +
                   Mix_GetError() + ")");
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // At least one channel: zero would leave none to play on, and a negative number only asks the
    // mixer for its current count.
    mix->allocateChannels(options.mixChannels > 0 ? options.mixChannels : 1);
    auto state = std::make_unique<State>(*mix);
    state->files = indexClips(options.clipFolders);
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(state)));
}

SdlAudio::SdlAudio(std::unique_ptr<State> state) : m_state(std::move(state)) {}
// Defined here because State is complete only in this file, and unique_ptr needs the full type to
// delete it.
SdlAudio::~SdlAudio() = default;

// Looks at the index only: a clip can be known here and still fail to decode when played.
bool SdlAudio::hasClip(std::string_view clip) const {
    return m_state->files.contains(clip);
}

std::size_t SdlAudio::clipCount() const {
    return m_state->files.size();
}

void SdlAudio::playOneShot(std::string_view clip) {
    Mix_Chunk* chunk = m_state->chunk(clip);
    if (chunk == nullptr) {
        return;
    }
    const Mixer& mix = m_state->mix;
    if (mix.playChannel(-1, chunk, 0) < 0) {
        // Every channel busy: the oldest sound makes way for the new one.
        const int oldest = mix.groupOldest(-1);
        // groupOldest gives -1 when no channel is playing; the new sound is then skipped.
        if (oldest >= 0) {
            mix.haltChannel(oldest);
            mix.playChannel(oldest, chunk, 0);
        }
    }
}

void SdlAudio::startMusic(std::string_view clip, bool loop) {
    // The old music stops before the lookup, so an unknown or unreadable clip leaves silence
    // rather than the previous track.
    m_state->mix.haltMusic();
    m_state->musicStarted = false;
    Mix_Music* music = m_state->music(clip);
    if (music == nullptr) {
        return;
    }
    // -1 repeats without end, 1 plays the track through once.
    if (m_state->mix.playMusic(music, loop ? -1 : 1) != 0) {
        m_state->reportOnce(clip,
                            "Music \"" + std::string(clip) + "\" does not play: " + Mix_GetError());
        return;
    }
    m_state->musicStarted = true;
}

void SdlAudio::stopMusic() {
    m_state->mix.haltMusic();
    m_state->musicStarted = false;
}

bool SdlAudio::isMusicPlaying() const {
    // musicStarted stays true when an unlooped track runs out; the mixer's own answer is what
    // turns the result false then.
    return m_state->musicStarted && m_state->mix.playingMusic() != 0;
}

namespace {
// Scales to the mixer's whole steps, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and 0.7 gives
// 89.6, rounded to 90.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}
}  // namespace

void SdlAudio::setMusicVolume(float volume) {
    m_state->mix.volumeMusic(mixerVolume(volume));
}

void SdlAudio::setEffectsVolume(float volume) {
    // Every channel, so one-shots started later play at it too.
    m_state->mix.volume(-1, mixerVolume(volume));
}

std::unique_ptr<AudioDevice> openAudioOrSilence(const SdlAudioOptions& options) {
    if (std::unique_ptr<SdlAudio> audio = SdlAudio::open(options)) {
        return audio;
    }
    // Made without a clip list, so hasClip() is true here for any non-empty name, unlike in the
    // SDL backend.
    return std::make_unique<NullAudio>();
}

}  // namespace tovos::platform
