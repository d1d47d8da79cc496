#include "platform/audio/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "platform/assets/TextAssets.h"
#include "platform/audio/NullAudio.h"
#include "platform/core/Log.h"

namespace tovos::platform {

namespace {

using ClipFiles = std::map<std::string, std::filesystem::path, std::less<>>;

ClipFiles indexClips(const std::vector<std::filesystem::path>& folders) {
    ClipFiles files;
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        if (!std::filesystem::is_directory(folder, ec)) {
            continue;
        }
        // Sorted, so that the winner among same-named files does not depend on the file system.
        std::set<std::filesystem::path> found;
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
            if (!files.emplace(name, path).second) {
                logWarning("Sound clip \"" + name + "\" found twice; using " +
                           files[name].string() + ", not " + path.string());
            }
        }
    }
    return files;
}

}  // namespace

struct SdlAudio::State {
    ClipFiles files;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::map<std::string, Mix_Music*, std::less<>> musics;
    std::set<std::string, std::less<>> reported;  // clips already logged as missing or bad
    bool musicStarted = false;

    ~State() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, chunk] : chunks) {
            Mix_FreeChunk(chunk);
        }
        for (auto& [name, music] : musics) {
            Mix_FreeMusic(music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void reportOnce(std::string_view clip, const std::string& line) {
        if (reported.emplace(clip).second) {
            logWarning(line);
        }
    }

    const std::filesystem::path* fileOf(std::string_view clip) {
        const auto it = files.find(clip);
        if (it == files.end()) {
            reportOnce(clip, "No sound clip named \"" + std::string(clip) + "\"");
            return nullptr;
        }
        return &it->second;
    }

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
        Mix_Chunk* loaded = source != nullptr ? Mix_LoadWAV_RW(source, 0) : nullptr;
        if (source != nullptr) {
            SDL_RWclose(source);
        }
        if (loaded == nullptr) {
            reportOnce(clip, "Sound clip " + file->string() + " cannot be read: " + Mix_GetError());
            return nullptr;
        }
        chunks.emplace(clip, loaded);
        return loaded;
    }

    Mix_Music* music(std::string_view clip) {
        if (const auto it = musics.find(clip); it != musics.end()) {
            return it->second;
        }
        const std::filesystem::path* file = fileOf(clip);
        if (file == nullptr) {
            return nullptr;
        }
        Mix_Music* loaded = Mix_LoadMUS(file->c_str());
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
    skipAlsaWithoutSoundHardware();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("No sound, the game goes on silently: the audio system does not "
                               "start (") +
                   SDL_GetError() + ")");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        logWarning(std::string("No sound, the game goes on silently: no audio device opens (") +
                   Mix_GetError() + ")");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(options.mixChannels > 0 ? options.mixChannels : 1);
    auto state = std::make_unique<State>();
    state->files = indexClips(options.clipFolders);
    return std::unique_ptr<SdlAudio>(new SdlAudio(std::move(state)));
}

SdlAudio::SdlAudio(std::unique_ptr<State> state) : m_state(std::move(state)) {}
SdlAudio::~SdlAudio() = default;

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
    if (Mix_PlayChannel(-1, chunk, 0) < 0) {
        // Every channel busy: the oldest sound makes way for the new one.
        const int oldest = Mix_GroupOldest(-1);
        if (oldest >= 0) {
            Mix_HaltChannel(oldest);
            Mix_PlayChannel(oldest, chunk, 0);
        }
    }
}

void SdlAudio::startMusic(std::string_view clip, bool loop) {
    Mix_HaltMusic();
    m_state->musicStarted = false;
    Mix_Music* music = m_state->music(clip);
    if (music == nullptr) {
        return;
    }
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        m_state->reportOnce(clip,
                            "Music \"" + std::string(clip) + "\" does not play: " + Mix_GetError());
        return;
    }
    m_state->musicStarted = true;
}

void SdlAudio::stopMusic() {
    Mix_HaltMusic();
    m_state->musicStarted = false;
}

bool SdlAudio::isMusicPlaying() const {
    return m_state->musicStarted && Mix_PlayingMusic() != 0;
}

namespace {
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME));
}
}  // namespace

void SdlAudio::setMusicVolume(float volume) {
    Mix_VolumeMusic(mixerVolume(volume));
}

void SdlAudio::setEffectsVolume(float volume) {
    // Every channel, so one-shots started later play at it too.
    Mix_Volume(-1, mixerVolume(volume));
}

std::unique_ptr<AudioDevice> openAudioOrSilence(const SdlAudioOptions& options) {
    if (std::unique_ptr<SdlAudio> audio = SdlAudio::open(options)) {
        return audio;
    }
    return std::make_unique<NullAudio>();
}

}  // namespace tovos::platform
