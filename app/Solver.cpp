/*
 * Finds the tap sequences that win a level by playing the candidates in forked children. solve()
 * gets the object names, lists the sequences and hands them to runAll(); a child runs play() and
 * writes its outcome as one text line into a pipe, which the parent turns back into a Trial.
 * Winning trials then go through runAll() again, tapping the recorded points instead of the
 * objects, before they enter the report. The parent does not load the scene itself, so trials
 * start from the same engine state.
 */
#include "app/Solver.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <thread>

#include "app/GameApp.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/platform/input/Input.h"
#include "engine/render/Camera.h"
#include "game/hints/HintTargets.h"
#include "game/play/LevelResult.h"

namespace fizzle::app {

namespace {

// A trial that has not ended after this much level time has not been won (the longest fuse
// is far shorter).
constexpr int kTrialFrameCap = 60 * 180;
// The most winning sequences the report lists one by one.
constexpr size_t kListedWins = 20;

// NaN is not equal even to itself, so a gone object's point needs this test. play() sets both
// coordinates to NaN together, so x alone tells.
bool isGone(fz::Vec2 point) {
    return std::isnan(point.x);
}

// One line: won, stars, time used, then each tap's point ("nan nan" for a gone object).
std::string encode(const Trial& trial) {
    std::ostringstream line;
    // Nine significant digits bring a float back unchanged. The replay therefore taps the exact
    // points of the search, and solve() can compare timeUsed with ==.
    line.precision(9);
    line << trial.won << ' ' << trial.stars << ' ' << trial.timeUsed << ' ' << trial.points.size();
    for (fz::Vec2 p : trial.points) line << ' ' << p.x << ' ' << p.y;
    return line.str();
}

// Fills in the outcome and leaves the taps alone, as they are not on the line. "1 3 2.5 1 nan nan"
// reads as a win with 3 stars after 2.5 s and one tap on a gone object. On false the trial may be
// half filled.
bool decode(const std::string& text, Trial& trial) {
    std::istringstream line(text);
    size_t count = 0;
    if (!(line >> trial.won >> trial.stars >> trial.timeUsed >> count)) return false;
    trial.points.assign(count, {});
    for (fz::Vec2& p : trial.points) {
        // Read as words and converted by stof, which accepts "nan"; extracting a float from the
        // stream can fail on it.
        std::string x, y;
        if (!(line >> x >> y)) return false;
        p = {std::stof(x), std::stof(y)};
    }
    return true;
}

// Runs `work` in a child process and hands back what it wrote; the child's log goes nowhere.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawn(const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    // Text still buffered here would be copied into the child, and both processes could then print
    // it.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        std::string result = work() + "\n";
        size_t written = 0;
        while (written < result.size()) {
            ssize_t n = write(fds[1], result.data() + written, result.size() - written);
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        // No destructors, no exit handlers: the parent owns every shared resource.
        _exit(0);
    }
    // A pipe reports its end once no writer is left, so readToEnd() would wait forever if the
    // parent kept its copy of the write end. Closing it before the next fork also keeps it out of
    // later children.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

// What a child wrote, up to its end of the pipe (which closes the pipe), without the last
// line break.
std::string readToEnd(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    close(fd);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string collect(Child child) {
    // Read first, wait after: a child whose output fills the pipe blocks in write() and could not
    // exit while the parent waited for it.
    std::string text = readToEnd(child.out);
    int status = 0;
    waitpid(child.pid, &status, 0);
    return text;
}

std::string describeTaps(const Trial& trial, const std::vector<std::string>& objects) {
    std::string text;
    for (const TapStep& tap : trial.taps) {
        if (!text.empty()) text += ", ";
        text += objects[tap.object] + fmt::format("@{:g}", tap.atSeconds);
    }
    return text;
}

std::string tapFlags(const Trial& trial) {
    std::string text;
    // A trial that ended before its last taps were due has fewer points than taps, so both lengths
    // bound the loop.
    for (size_t i = 0; i < trial.taps.size() && i < trial.points.size(); ++i) {
        if (isGone(trial.points[i])) continue;
        text += fmt::format(" --tap {:.9g},{:.9g}@{:g}", trial.points[i].x, trial.points[i].y,
                            trial.taps[i].atSeconds);
    }
    return text;
}

// Fewest taps first, then most stars, then least time: a slow win with two taps comes before a
// fast one with three.
bool shorter(const Trial& a, const Trial& b) {
    if (a.taps.size() != b.taps.size()) return a.taps.size() < b.taps.size();
    if (a.stars != b.stars) return a.stars > b.stars;
    return a.timeUsed < b.timeUsed;
}

}  // namespace

std::vector<double> SolveBounds::moments() const {
    std::vector<double> list;
    // A step of zero or less would never get past lastMoment, so the search keeps to one moment.
    if (momentStep <= 0.0) return {firstMoment};
    for (int i = 0;; ++i) {
        // Computed from the index, so rounding errors do not add up; the 1e-9 keeps a last moment
        // that lands a hair too high. The defaults give 0.5, 1, 1.5, 2, 2.5 and 3, then i = 6
        // gives 3.5 and ends the loop.
        double t = firstMoment + i * momentStep;
        if (t > lastMoment + 1e-9) break;
        list.push_back(t);
    }
    return list;
}

Solver::Solver(fz::Engine& engine, std::string scene, SolveBounds bounds)
    : engine_(engine), scene_(std::move(scene)), bounds_(bounds) {
    // This may return 0 when the core count is unknown. At least one job is needed, or runAll()
    // would loop without ever starting a trial.
    if (bounds_.jobs <= 0) bounds_.jobs = static_cast<int>(std::thread::hardware_concurrency());
    bounds_.jobs = std::max(bounds_.jobs, 1);
}

// The count grows fast: two objects at the six default moments give 2 * 6 = 12 single taps and 2
// orders * 21 non-falling moment pairs = 42 double ones, 54 in all.
std::vector<std::vector<TapStep>> Solver::sequences(int objectCount, const SolveBounds& bounds) {
    std::vector<double> moments = bounds.moments();
    std::vector<std::vector<TapStep>> all;
    std::vector<TapStep> current;
    std::vector<bool> used(static_cast<size_t>(std::max(objectCount, 0)), false);
    // Depth-first over objects not yet tapped, each at a moment no earlier than the last tap.
    std::function<void(int, size_t)> extend = [&](int left, size_t firstMoment) {
        if (left == 0) {
            all.push_back(current);
            return;
        }
        for (int object = 0; object < objectCount; ++object) {
            if (used[object]) continue;
            used[object] = true;
            for (size_t m = firstMoment; m < moments.size(); ++m) {
                current.push_back({object, moments[m]});
                // Passing m, not m + 1, lets the next tap share this moment, so two objects tapped
                // together appear in both orders.
                extend(left - 1, m);
                current.pop_back();
            }
            used[object] = false;
        }
    };
    for (int taps = 1; taps <= std::min(bounds.maxTaps, objectCount); ++taps) extend(taps, 0);
    return all;
}

std::vector<std::string> Solver::tappableObjects() {
    std::string names = collect(spawn([this] {
        engine_.sceneManager().loadNow(scene_);
        fz::GameObject* root = findLevelRoot(engine_.scene());
        std::string list;
        if (!root) return list;
        // The order is that of collectClickables(), the same one play() uses to turn
        // TapStep::object back into an object.
        for (fz::GameObject* object : collectClickables(*root)) list += object->name() + "\t";
        return list;
    }));
    std::vector<std::string> objects;
    std::istringstream in(names);
    std::string name;
    while (std::getline(in, name, '\t')) {
        if (!name.empty()) objects.push_back(name);
    }
    return objects;
}

// Runs inside a child. With byPoints the recorded points are tapped and the objects ignored;
// otherwise a tap aims at its object's tap point at the moment the tap is due.
Trial Solver::play(const Trial& trial, bool byPoints) {
    LevelResult::clear();
    Trial played = trial;
    played.points.clear();
    if (!engine_.sceneManager().loadNow(scene_)) return played;
    // Collected once, at the level's start, so an index keeps meaning the same object. The Ref
    // lets the loop notice an object destroyed during play, where a plain pointer would dangle.
    std::vector<fz::Ref<fz::GameObject>> objects;
    if (fz::GameObject* root = findLevelRoot(engine_.scene())) {
        for (fz::GameObject* object : collectClickables(*root)) objects.emplace_back(object);
    }
    size_t next = 0;
    for (int frame = 0; frame < kTrialFrameCap; ++frame) {
        // As a --tap run injects its taps: before the step, once the level clock has come.
        while (next < trial.taps.size() &&
               trial.taps[next].atSeconds <= fz::Time::timeSinceLevelLoad()) {
            // Stays NaN when the object is missing or inactive. No tap is injected then, but the
            // point is still recorded, so points[i] keeps belonging to taps[i] in the replay and
            // in tapFlags().
            fz::Vec2 point{NAN, NAN};
            if (byPoints) {
                point = trial.points[next];
            } else if (size_t i = static_cast<size_t>(trial.taps[next].object);
                       i < objects.size()) {
                fz::GameObject* object = objects[i].get();
                if (object && object->activeInHierarchy()) point = hintTapPoint(*object);
            }
            fz::Camera* camera = fz::Camera::main();
            if (!isGone(point) && camera) fz::Input::injectTap(camera->worldToScreen(point));
            played.points.push_back(point);
            ++next;
        }
        engine_.step(GameApp::kHeadlessFrameSeconds);
        const LevelResult& result = LevelResult::last();
        if (result.outcome == LevelResult::Outcome::none) continue;
        played.won = result.outcome == LevelResult::Outcome::win;
        played.stars = result.stars;
        played.timeUsed = result.timeUsed;
        break;
    }
    return played;
}

// Results keep the order of the trials whatever order the children end in, because the map
// remembers each child's index. solve() relies on this to find its last trial and to pair wins
// with replays.
std::vector<Trial> Solver::runAll(const std::vector<Trial>& trials, bool byPoints) {
    std::vector<Trial> results(trials.size());
    std::map<pid_t, std::pair<size_t, Child>> running;
    size_t next = 0;
    auto finishOne = [&] {
        int status = 0;
        pid_t done = waitpid(-1, &status, WNOHANG);
        // Read the pipe of the oldest running trial if none has ended yet: it ends on its own.
        auto it = done > 0 ? running.find(done) : running.begin();
        // A pid that is not in the map falls back to the first entry too, so finishOne() needs at
        // least one running trial.
        if (it == running.end()) it = running.begin();
        auto [index, child] = it->second;
        running.erase(it);
        std::string text = readToEnd(child.out);
        // A child picked by the fallback has not been reaped yet; without this wait it would stay
        // behind as a zombie.
        if (child.pid != done) waitpid(child.pid, &status, 0);
        // Brings over the taps, which the child does not send back.
        results[index] = trials[index];
        if (!decode(text, results[index])) {
            fz::logError("solver: trial {} ended without a result", index);
            // A replayed trial comes in with won already true, and decode() may have set it before
            // failing.
            results[index].won = false;
        }
    };
    while (next < trials.size() || !running.empty()) {
        while (next < trials.size() && static_cast<int>(running.size()) < bounds_.jobs) {
            const Trial& trial = trials[next];
            // Capturing by reference works because the child runs the lambda inside spawn(), on
            // its own copy of this stack.
            Child child = spawn([&] { return encode(play(trial, byPoints)); });
            if (child.pid < 0) {
                fz::logError("solver: could not start a trial");
                results[next] = trial;
            } else {
                running[child.pid] = {next, child};
            }
            ++next;
        }
        if (!running.empty()) finishOne();
    }
    return results;
}

SolveReport Solver::solve() {
    SolveReport report;
    report.objects = tappableObjects();
    int count = static_cast<int>(report.objects.size());
    std::vector<Trial> trials;
    for (auto& taps : sequences(count, bounds_)) {
        Trial trial;
        trial.taps = std::move(taps);
        trials.push_back(std::move(trial));
    }
    Trial everything;
    for (int object = 0; object < count; ++object)
        everything.taps.push_back({object, bounds_.firstMoment});
    // Goes in last, so back() finds it after the run and pop_back() keeps it out of the sequences
    // and their share of wins.
    trials.push_back(everything);

    std::vector<Trial> played = runAll(trials, false);
    report.allAtOnce = played.back();
    played.pop_back();
    report.trials = played;

    // Every win is played again from the points it tapped, as `--tap` would, and kept only
    // when it wins the same way.
    std::vector<Trial> wins;
    std::copy_if(played.begin(), played.end(), std::back_inserter(wins),
                 [](const Trial& t) { return t.won; });
    std::vector<Trial> replayed = runAll(wins, true);
    for (size_t i = 0; i < wins.size(); ++i) {
        const Trial& again = replayed[i];
        bool same = again.won && again.stars == wins[i].stars && again.timeUsed == wins[i].timeUsed;
        if (same) {
            report.wins.push_back(wins[i]);
        } else {
            ++report.unconfirmed;
        }
    }
    // Stable, so wins equal in taps, stars and time keep their search order.
    std::stable_sort(report.wins.begin(), report.wins.end(), shorter);
    return report;
}

void SolveReport::print(std::FILE* out, const std::string& scene, const SolveBounds& bounds) const {
    std::string names;
    for (const std::string& name : objects) names += (names.empty() ? "" : ", ") + name;
    std::fprintf(out, "%s: %zu tappable objects: %s\n", scene.c_str(), objects.size(),
                 names.c_str());
    double share = trials.empty() ? 0.0 : 100.0 * static_cast<double>(wins.size()) / trials.size();
    std::fprintf(
        out, "searched 1 to %d taps at %g to %g s every %g s: %zu sequences, %zu win (%.1f%%)\n",
        bounds.maxTaps, bounds.firstMoment, bounds.lastMoment, bounds.momentStep, trials.size(),
        wins.size(), share);
    if (unconfirmed > 0) {
        std::fprintf(out, "%d wins left out: a replay of their taps did not win the same way\n",
                     unconfirmed);
    }
    if (wins.empty()) {
        std::fprintf(out, "shortest: none found\n");
    } else {
        const Trial& best = wins.front();
        std::fprintf(out, "shortest: %zu tap%s, %d stars: %s\n", best.taps.size(),
                     best.taps.size() == 1 ? "" : "s", best.stars,
                     describeTaps(best, objects).c_str());
    }
    if (allAtOnce.won) {
        std::fprintf(out, "all at once: wins with %d stars (no puzzle)\n", allAtOnce.stars);
    } else {
        std::fprintf(out, "all at once: does not win\n");
    }
    for (size_t i = 0; i < wins.size() && i < kListedWins; ++i) {
        std::fprintf(out, "win %d stars, %.3f s: %s |%s\n", wins[i].stars, wins[i].timeUsed,
                     describeTaps(wins[i], objects).c_str(), tapFlags(wins[i]).c_str());
    }
    if (wins.size() > kListedWins)
        std::fprintf(out, "... and %zu more\n", wins.size() - kListedWins);
    std::fflush(out);
}

}  // namespace fizzle::app
