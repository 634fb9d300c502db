// Browser probe for the web dependency prefix: touches every library the game links, draws one
// frame of each kind of thing the game draws, and reports each check on the console. The page
// driver (check.cjs) waits for window.fizzleProbe and reads the verdict from it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <emscripten.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <tweeny/easing.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

struct Probe {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* background = nullptr;
  SDL_Texture* picture = nullptr;
  SDL_Texture* label = nullptr;
  int label_w = 0;
  int label_h = 0;
  b2World* world = nullptr;
  b2Body* box = nullptr;
  int frames = 0;
  int failures = 0;
};

Probe probe;

void report(const std::string& name, bool ok, const std::string& detail) {
  if (!ok) ++probe.failures;
  // stdout is console.log; a failure goes there too, so that only real page errors are errors.
  std::printf("probe: %s: %s%s%s\n", name.c_str(), ok ? "ok" : "FAIL", detail.empty() ? "" : " - ",
              detail.c_str());
}

// A tiny RIFF/WAVE file (16-bit mono silence) so the mixer's own WAV reader is exercised too.
std::vector<std::uint8_t> silent_wav(int samples) {
  auto u32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<std::uint8_t>(x >> (8 * i)));
  };
  auto u16 = [](std::vector<std::uint8_t>& v, std::uint16_t x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
  };
  const std::uint32_t data_bytes = static_cast<std::uint32_t>(samples) * 2;
  std::vector<std::uint8_t> w;
  for (char c : std::string("RIFF")) w.push_back(static_cast<std::uint8_t>(c));
  u32(w, 36 + data_bytes);
  for (char c : std::string("WAVEfmt ")) w.push_back(static_cast<std::uint8_t>(c));
  u32(w, 16);
  u16(w, 1);  // PCM
  u16(w, 1);  // mono
  u32(w, 22050);
  u32(w, 22050 * 2);
  u16(w, 2);
  u16(w, 16);
  for (char c : std::string("data")) w.push_back(static_cast<std::uint8_t>(c));
  u32(w, data_bytes);
  w.resize(w.size() + data_bytes, 0);
  return w;
}

std::string query_one(sqlite3* db, const char* sql) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    throw std::runtime_error(fmt::format("prepare '{}': {}", sql, sqlite3_errmsg(db)));
  }
  std::string out;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  } else if (rc != SQLITE_DONE) {
    std::string err = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    throw std::runtime_error(fmt::format("step '{}': {}", sql, err));
  }
  sqlite3_finalize(stmt);
  return out;
}

void exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string message = err != nullptr ? err : "?";
    sqlite3_free(err);
    throw std::runtime_error(fmt::format("exec '{}': {}", sql, message));
  }
}

// The game keeps its progress in a file database with journal_mode=WAL: see what MEMFS makes
// of it, plain and in exclusive locking mode (which keeps the WAL index off shared memory).
void check_sqlite() {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  report("sqlite in-memory", query_one(db, "SELECT 6 * 7") == "42",
         "SQLite " + query_one(db, "SELECT sqlite_version()"));
  sqlite3_close(db);

  for (const bool exclusive : {false, true}) {
    const std::string path = exclusive ? "/tmp/probe-excl.db" : "/tmp/probe.db";
    const std::string name = exclusive ? "sqlite WAL (exclusive)" : "sqlite WAL";
    try {
      if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(db));
      }
      if (exclusive) exec(db, "PRAGMA locking_mode=EXCLUSIVE");
      const std::string mode = query_one(db, "PRAGMA journal_mode=WAL");
      exec(db, "PRAGMA synchronous=FULL");
      exec(db, "CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v INTEGER)");
      exec(db, "INSERT OR REPLACE INTO kv VALUES('coins', 120)");
      const std::string coins = query_one(db, "SELECT v FROM kv WHERE k = 'coins'");
      const std::string check = query_one(db, "PRAGMA quick_check");
      report(name, coins == "120" && check == "ok",
             fmt::format("journal_mode answered '{}', read back {}, quick_check {}", mode, coins, check));
    } catch (const std::exception& e) {
      report(name, false, e.what());
    }
    sqlite3_close_v2(db);
    db = nullptr;
  }
}

void check_libraries() {
  try {
    throw std::runtime_error("thrown");
  } catch (const std::runtime_error& e) {
    report("C++ exceptions", std::string(e.what()) == "thrown", "caught");
  }

  const auto json = nlohmann::json::parse(R"({"level": "fall_1", "stars": 3})");
  report("nlohmann-json", json.at("stars").get<int>() == 3, json.dump());

  CLI::App app{"probe"};
  std::string level;
  app.add_option("--level", level);
  app.parse("--level fall_1", false);
  report("CLI11", level == "fall_1", "--level " + level);

  const float eased = tweeny::easing::quadraticOut.run(0.5f, 0.0f, 1.0f);
  report("tweeny", eased > 0.74f && eased < 0.76f, fmt::format("quadraticOut(0.5) = {:.3f}", eased));

  b2World world(b2Vec2(0.0f, -10.0f));
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox(0.5f, 0.5f);
  body->CreateFixture(&shape, 1.0f);
  world.Step(1.0f / 60.0f, 8, 3);
  report("box2d", body->GetPosition().y < 0.0f,
         fmt::format("y after one step = {:.5f}", body->GetPosition().y));

  check_sqlite();
}

SDL_Texture* load_texture(const char* name, SDL_Surface* surface) {
  if (surface == nullptr) {
    report(name, false, IMG_GetError());
    return nullptr;
  }
  report(name, true, fmt::format("{}x{}", surface->w, surface->h));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(probe.renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

void check_media() {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(probe.renderer, &info);
  report("renderer", std::string(info.name) == "opengles2", info.name);

  probe.background = load_texture(
      "SVG (IMG_LoadSizedSVG_RW)",
      IMG_LoadSizedSVG_RW(SDL_RWFromFile("/assets/bg_meadow.svg", "rb"), kWidth, kHeight));
  probe.picture = load_texture("PNG (IMG_Load)", IMG_Load("/assets/shower.png"));

  if (TTF_Init() != 0) {
    report("SDL_ttf", false, TTF_GetError());
  } else if (TTF_Font* font = TTF_OpenFont("/fonts/probe.ttc", 28); font == nullptr) {
    report("SDL_ttf", false, TTF_GetError());
  } else {
    // Latin and CJK in one line: the game's languages need both from the one font.
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Fizzle 水 ✓ web", SDL_Color{20, 30, 60, 255});
    report("SDL_ttf", text != nullptr, text != nullptr ? fmt::format("{}x{}", text->w, text->h) : TTF_GetError());
    if (text != nullptr) {
      probe.label_w = text->w;
      probe.label_h = text->h;
      probe.label = SDL_CreateTextureFromSurface(probe.renderer, text);
      SDL_FreeSurface(text);
    }
    TTF_CloseFont(font);
  }

  const int formats = Mix_Init(MIX_INIT_OGG);
  report("SDL_mixer OGG", (formats & MIX_INIT_OGG) != 0, Mix_GetError());
  // Browsers keep audio suspended until a user gesture; the device opening or not is only logged.
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    std::printf("probe: audio device not opened (%s)\n", Mix_GetError());
  } else {
    std::printf("probe: audio device opened\n");
  }
  Mix_Chunk* ogg = Mix_LoadWAV("/assets/button.ogg");
  report("Mix_LoadWAV ogg", ogg != nullptr,
         ogg != nullptr ? fmt::format("{} bytes decoded", ogg->alen) : Mix_GetError());
  const auto wav = silent_wav(2205);
  Mix_Chunk* pcm = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  report("Mix_LoadWAV wav", pcm != nullptr,
         pcm != nullptr ? fmt::format("{} bytes decoded", pcm->alen) : Mix_GetError());
  if (ogg != nullptr) Mix_FreeChunk(ogg);
  if (pcm != nullptr) Mix_FreeChunk(pcm);
}

void frame() {
  // A falling box drawn from its Box2D body: physics and rendering in the same main loop.
  probe.world->Step(1.0f / 60.0f, 8, 3);
  const b2Vec2 p = probe.box->GetPosition();

  SDL_SetRenderDrawColor(probe.renderer, 200, 230, 250, 255);
  SDL_RenderClear(probe.renderer);
  if (probe.background != nullptr) SDL_RenderCopy(probe.renderer, probe.background, nullptr, nullptr);
  if (probe.picture != nullptr) {
    const SDL_Rect dst{kWidth - 180, 20, 160, 160};
    SDL_RenderCopy(probe.renderer, probe.picture, nullptr, &dst);
  }
  SDL_SetRenderDrawColor(probe.renderer, 230, 60, 40, 255);
  const SDL_Rect box{static_cast<int>(p.x * 40.0f) + 80, kHeight - static_cast<int>(p.y * 40.0f) - 40, 40, 40};
  SDL_RenderFillRect(probe.renderer, &box);
  if (probe.label != nullptr) {
    const SDL_Rect dst{20, 20, probe.label_w, probe.label_h};
    SDL_RenderCopy(probe.renderer, probe.label, nullptr, &dst);
  }
  SDL_RenderPresent(probe.renderer);

  if (++probe.frames == 30) {
    std::printf("probe: done, %d failures\n", probe.failures);
    EM_ASM({ window.fizzleProbe = {failures : $0}; }, probe.failures);
    // The page stays as drawn for the screenshot; no more frames are needed.
    emscripten_cancel_main_loop();
  }
}

}  // namespace

int main() {
  std::printf("%s\n", fmt::format("probe: fmt {}.{}.{}", FMT_VERSION / 10000, FMT_VERSION / 100 % 100,
                                  FMT_VERSION % 100).c_str());
  check_libraries();

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
    report("SDL_Init", false, SDL_GetError());
    EM_ASM({ window.fizzleProbe = {failures : $0}; }, probe.failures);
    return 1;
  }
  probe.window = SDL_CreateWindow("Fizzle web probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  kWidth, kHeight, 0);
  probe.renderer = SDL_CreateRenderer(probe.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  report("window + renderer", probe.renderer != nullptr, SDL_GetError());
  if (probe.renderer == nullptr) {
    EM_ASM({ window.fizzleProbe = {failures : $0}; }, probe.failures);
    return 1;
  }
  check_media();

  probe.world = new b2World(b2Vec2(0.0f, -10.0f));
  b2BodyDef ground_def;
  b2Body* ground = probe.world->CreateBody(&ground_def);
  b2EdgeShape floor;
  floor.SetTwoSided(b2Vec2(-20.0f, 0.0f), b2Vec2(20.0f, 0.0f));
  ground->CreateFixture(&floor, 0.0f);
  b2BodyDef box_def;
  box_def.type = b2_dynamicBody;
  box_def.position.Set(1.0f, 5.0f);
  probe.box = probe.world->CreateBody(&box_def);
  b2PolygonShape square;
  square.SetAsBox(0.5f, 0.5f);
  probe.box->CreateFixture(&square, 1.0f);

  // 0 fps: the browser's own frame rate (requestAnimationFrame); simulate_infinite_loop = 1 so
  // main's locals are never unwound under the loop.
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
