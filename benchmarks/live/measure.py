#!/usr/bin/env python3
"""Measures the built programs as a user meets them, on a virtual screen of its own with a null
sound sink, each figure side by side with a bare Qt window, or for sound with paplay (see
README.md).

    benchmarks/live/measure.py --display :99 [--only startup,idle,click,dropouts,readalong] \
        [--server pipewire] [--load] build/release/app/Sorandel [another/build/of/Sorandel ...]
"""

import argparse
import contextlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from live_session import (AUDIBLE, RATE, READ_ALONG_TONES, SERVERS, MonitorRecorder, Screen,
                          Session, count_gaps, cpu_load, cpu_seconds, end_process,
                          first_audible_after, first_lesson_sounds, hear_tones, levels,
                          program_copy, resident_mb, sine_mp3, sine_wav, thread_switches,
                          wait_for_quiet)

HERE = os.path.dirname(os.path.abspath(__file__))
# Where the Japanese line of the first six sentences lies in Sorandel's main form, which its
# window shows centred.
SENTENCES = [(358, 182 + 57 * i) for i in range(6)]
READ_ALONG_BUTTON = (440, 591)
# The pieces in which the tones are recorded, as measured here: read in long pieces, PulseAudio's
# monitor loses part of what a new stream writes; PipeWire runs its whole graph in cycles as
# short as the shortest piece any client asks for, and short cycles break every stream up.
TONE_PIECE_MS = {"pulseaudio": 2, "pipewire": 200}
FORM_SIZE = (882, 684)
# The known test sound of the dropout measure: a 300-3000 Hz sweep at half scale.
TEST_SOUND_MS = 500
# The click measure's recordings, and a silence after which a click finds the program's output
# still open (it closes after a second or more).
CLICK_SOUND_S = 0.3
OPEN_OUTPUT_SILENCE_S = 0.3


class Running:
    """One program started on the session's screen, up to its first painted frame."""

    def __init__(self, session, screen, program):
        screen.forget_windows()
        self.started = time.monotonic()
        self.process = subprocess.Popen([program], env=session.env, cwd=os.path.dirname(program),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window, painted = program_window(screen)
        self.first_frame_ms = (painted - self.started) * 1000

    def click(self, screen, point):
        return screen.click(*form_point(screen, self.window, point))

    def close(self):
        end_process(self.process)


def program_window(screen):
    """The next window mapped on the screen that is a program's (not a tooltip's), and the time
    it was first painted."""
    while True:
        window = screen.wait_for_window()
        geometry = screen.geometry(window)
        if geometry is not None and geometry[2] >= 100:
            return window, screen.wait_for_paint(window)


def form_point(screen, window, point):
    """Where a point of Sorandel's form lies on the screen: the form is centred in its window.
    Asked each time: a window may be placed or sized after it first shows."""
    x, y, width, height = screen.geometry(window)
    return (x + (width - FORM_SIZE[0]) // 2 + point[0],
            y + (height - FORM_SIZE[1]) // 2 + point[1])


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


# --- start to first frame, resident memory ----------------------------------------------------

def measure_startup(session, screen, programs, runs):
    firsts = {p: [] for p in programs}
    memory = {p: [] for p in programs}
    for run in range(runs + 1):
        for program in programs:
            running = Running(session, screen, program_copy(session, program))
            time.sleep(3)
            rss = resident_mb(running.process.pid)
            running.close()
            if run > 0:  # the first round only warms the disk and font caches
                firsts[program].append(running.first_frame_ms)
                memory[program].append(rss)
    return {p: {"start to first frame, median ms": statistics.median(firsts[p]),
                "start to first frame, min ms": min(firsts[p]),
                "resident memory 3 s after start, MB": statistics.median(memory[p])}
            for p in programs}


# --- idle wake-ups ----------------------------------------------------------------------------

def server_switches(session):
    """Context switches so far of every thread of the sound server's processes."""
    return sum(voluntary + involuntary for process in session.sound_processes
               for voluntary, involuntary in thread_switches(process.pid).values())


def server_cpu_seconds(session):
    return sum(cpu_seconds(process.pid) for process in session.sound_processes)


def wakeups(session, pid, seconds):
    """Wake-ups a second of each thread of `pid` and of the sound server, and CPU shares."""
    before = thread_switches(pid)
    server_before = server_switches(session)
    cpu = cpu_seconds(pid), server_cpu_seconds(session)
    time.sleep(seconds)
    after = thread_switches(pid)
    threads = {}
    for key, (voluntary, involuntary) in after.items():
        start = before.get(key, (0, 0))
        threads[key[1]] = threads.get(key[1], 0) + \
            (voluntary - start[0] + involuntary - start[1]) / seconds
    return {
        "program wake-ups/s": sum(threads.values()),
        "program CPU %": (cpu_seconds(pid) - cpu[0]) / seconds * 100,
        "sound server wake-ups/s": (server_switches(session) - server_before) / seconds,
        "sound server CPU %": (server_cpu_seconds(session) - cpu[1]) / seconds * 100,
        "busiest threads": ", ".join(f"{name} {rate:.0f}/s" for name, rate in
                                     sorted(threads.items(), key=lambda t: -t[1])[:4] if rate > 0)
                           or "none",
    }


def measure_idle(session, screen, programs, seconds, sorandel):
    results = {}
    for program in programs:
        running = Running(session, screen, program_copy(session, program))
        time.sleep(5)
        figures = {f"idle after start: {k}": v
                   for k, v in wakeups(session, running.process.pid, seconds).items()}
        if program in sorandel:
            # The same once a recording has been played to its end and a while has passed.
            running.click(screen, SENTENCES[0])
            time.sleep(8)
            figures.update({f"idle after a recording: {k}": v for k, v in
                            wakeups(session, running.process.pid, seconds).items()})
        running.close()
        results[program] = figures
    return results


# --- click to first audible sample ---------------------------------------------------------

def click_latencies(screen, running, recorder, clicks, silence_s):
    """Click to first audible sample, in ms, of clicks each after `silence_s` of silence."""
    latencies = []
    for i in range(clicks):
        wait_for_quiet(recorder, silence_s)
        clicked = running.click(screen, SENTENCES[i % len(SENTENCES)])
        frame = first_audible_after(recorder, recorder.frame_at(clicked), 3)
        if frame is not None:
            latencies.append((recorder.arrival_of(frame) - clicked) * 1000)
    return latencies


def measure_click(session, screen, programs, clicks, quiet):
    results = {}
    for program in programs:
        copy = program_copy(session, program)
        # A short tone of its own, so that a silence means the recording has ended.
        replace_recordings(copy, sine_mp3(session.folder, CLICK_SOUND_S, 440))
        running = Running(session, screen, copy)
        recorder = MonitorRecorder(session)
        time.sleep(2)
        figures = {}
        for output, silence_s in (("closed", quiet), ("open", OPEN_OUTPUT_SILENCE_S)):
            latencies = click_latencies(screen, running, recorder, clicks, silence_s)
            figures.update({
                f"click to first audible sample, output {output}, median ms":
                    statistics.median(latencies) if latencies else None,
                f"click to first audible sample, output {output}, p95 ms":
                    percentile(latencies, 95) if latencies else None,
                f"clicks heard, output {output}": f"{len(latencies)} of {clicks}",
            })
        recorder.close()
        running.close()
        results[program] = figures
    return results


def replace_recordings(program, sound):
    """Every recording of a program's folder replaced by one sound."""
    music = os.path.join(os.path.dirname(program), "music")
    for name in os.listdir(music):
        shutil.copyfile(sound, os.path.join(music, name))


# --- dropouts in a known test sound -----------------------------------------------------------

def play_of(recorder, first):
    """One play from its first audible frame: (ms to its last audible frame, silent gaps of
    3 or more frames inside it)."""
    values = levels(recorder, first, first + (TEST_SOUND_MS + 100) * RATE // 1000)
    last = max(i for i, v in enumerate(values) if v >= AUDIBLE)
    gaps, run = 0, 0
    for v in values[:last + 1]:
        if v >= AUDIBLE:
            gaps += run >= 3
            run = 0
        else:
            run += 1
    return (last + 1) * 1000 / RATE, gaps


def measure_dropouts(session, screen, programs, plays, quiet):
    results = {}
    for program in programs:
        copy = program_copy(session, program)
        replace_recordings(copy, sine_mp3(session.folder, TEST_SOUND_MS / 1000, "300-3000"))
        running = Running(session, screen, copy)
        recorder = MonitorRecorder(session)
        time.sleep(2)
        intact, details = 0, []
        for i in range(plays):
            # Every other play comes while the output is still open from the last one.
            if i % 2 == 0:
                wait_for_quiet(recorder, quiet)
            else:
                time.sleep(0.3)
            clicked = running.click(screen, SENTENCES[i % len(SENTENCES)])
            first = first_audible_after(recorder, recorder.frame_at(clicked), 3)
            time.sleep(TEST_SOUND_MS / 1000 + 0.3)
            if first is None:
                details.append(f"play {i + 1}: not heard")
                continue
            length, gaps = play_of(recorder, first)
            if gaps == 0 and abs(length - TEST_SOUND_MS) <= 5:
                intact += 1
            else:
                details.append(f"play {i + 1}: {length:.0f} ms, {gaps} gaps")
        recorder.close()
        running.close()
        results[program] = {"test sounds intact": f"{intact} of {plays}",
                            "faults seen": "; ".join(details) or "none"}
    return results


# --- gaps in a read-along, beside paplay ------------------------------------------------------

def tone_recordings(session, app):
    """Lesson1's recordings in a program folder replaced by READ_ALONG_TONES; their WAVs."""
    folder = tempfile.mkdtemp(dir=session.folder)
    for sound, (seconds, hertz) in zip(first_lesson_sounds(app, len(READ_ALONG_TONES)),
                                       READ_ALONG_TONES):
        shutil.copyfile(sine_mp3(folder, seconds, hertz), os.path.join(app, "music", sound + ".mp3"))
    return [sine_wav(folder, seconds, hertz) for seconds, hertz in READ_ALONG_TONES]


def play_one_after_another(session, sink, wavs):
    for wav in wavs:
        subprocess.run(["paplay", "-d", sink, wav], env=session.env, check=True)


def read_along(session, screen, program, load):
    """Sorandel's 全文跟读 of Lesson1, its recordings made tones, heard at the sink "null", and
    paplay at its default buffer playing the same tones into a second sink at the same time,
    with every core busy if `load`: what each sink heard of the tones."""
    wavs = tone_recordings(session, os.path.dirname(program))
    if "reference.monitor" not in (session.pactl("list", "short", "sources") or ""):
        session.add_null_sink("reference")
    piece_ms = TONE_PIECE_MS[session.server]
    with contextlib.ExitStack() as started:
        running = Running(session, screen, program)
        started.callback(running.close)
        heard = MonitorRecorder(session, piece_ms=piece_ms)
        started.callback(heard.close)
        yardstick = MonitorRecorder(session, "reference", piece_ms=piece_ms)
        started.callback(yardstick.close)
        # A server just started (or a sink just loaded) drops a little of its first stream.
        play_one_after_another(session, "reference", [sine_wav(session.folder, 0.3, 200)])
        wait_for_quiet(heard, 0.5)
        with cpu_load() if load else contextlib.nullcontext():
            time.sleep(0.5 if load else 0)
            running.click(screen, READ_ALONG_BUTTON)
            play_one_after_another(session, "reference", wavs)
            # The read-along pauses a tenth of a second or so between sentences.
            wait_for_quiet(heard, 1.0)
        return hear_tones(heard), hear_tones(yardstick)


def measure_readalong(session, screen, programs, load):
    results = {}
    for program in programs:
        tones, yardstick = read_along(session, screen, program_copy(session, program), load)
        figures = {}
        for who, heard in (("program", tones), ("paplay", yardstick)):
            counted = count_gaps(heard)
            figures[f"read-along, {who}: gaps, ms lost"] = f"{counted.gaps}, {counted.lost_ms:.0f}"
            figures[f"read-along, {who}: tones not whole"] = ", ".join(counted.broken) or "none"
        results[program] = figures
    return results


# --- Tavolin: start to first audible sample ---------------------------------------------------

def measure_tavolin(session, screen, programs, runs):
    results = {}
    for program in programs:
        tavolin = os.path.join(os.path.dirname(program), "Tavolin")
        recorder = MonitorRecorder(session)
        firsts, heard = [], []
        for run in range(runs + 1):
            wait_for_quiet(recorder, 0.5)
            running = Running(session, screen, program_copy(session, tavolin))
            frame = first_audible_after(recorder, recorder.frame_at(running.started), 3)
            running.close()
            if run > 0 and frame is not None:
                firsts.append(running.first_frame_ms)
                heard.append((recorder.arrival_of(frame) - running.started) * 1000)
        recorder.close()
        results[program] = {
            "Tavolin start to first frame, median ms": statistics.median(firsts) if firsts else None,
            "Tavolin start to first audible sample, median ms":
                statistics.median(heard) if heard else None,
            "Tavolin starts heard": f"{len(heard)} of {runs}",
        }
    return results


def print_table(programs, results):
    names = [os.path.relpath(p) for p in programs]
    rows = []
    for program in programs:
        for key in results.get(program, {}):
            if key not in rows:
                rows.append(key)
    width = max(len(r) for r in rows) + 2
    print("".ljust(width) + " | ".join(names))
    for row in rows:
        cells = []
        for program in programs:
            value = results.get(program, {}).get(row, "")
            cells.append(f"{value:.1f}" if isinstance(value, float) else str(value))
        print(row.ljust(width) + " | ".join(cells))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", nargs="+", help="Sorandel executables in program folders")
    parser.add_argument("--display", required=True, help="a free X display number, e.g. :99")
    parser.add_argument("--bare", default=os.path.join(
        HERE, "..", "..", "build", "release", "benchmarks", "live", "bare_qt_window"))
    parser.add_argument("--only", default="startup,idle,click,dropouts,tavolin,readalong")
    parser.add_argument("--server", choices=SERVERS, default="pulseaudio",
                        help="the sound server the programs play through")
    parser.add_argument("--load", action="store_true",
                        help="keep every core 90 %% busy during the read-along")
    parser.add_argument("--screen", default="1366x768", help="the virtual screen's size")
    parser.add_argument("--runs", type=int, default=10, help="starts of each program")
    parser.add_argument("--idle-seconds", type=float, default=30)
    parser.add_argument("--clicks", type=int, default=20)
    parser.add_argument("--plays", type=int, default=22)
    parser.add_argument("--quiet", type=float, default=2.5,
                        help="seconds of silence before a click that finds the output closed")
    args = parser.parse_args()
    programs = [os.path.abspath(p) for p in args.programs]
    bare = os.path.abspath(args.bare)
    if not os.path.exists(bare):
        sys.exit(f"{bare} is not built (cmake --build --preset release)")
    session = Session(args.display, args.screen, args.server)
    try:
        screen = Screen(args.display)
        results = {p: {} for p in [bare] + programs}
        only = args.only.split(",")
        measures = {
            "startup": lambda: measure_startup(session, screen, [bare] + programs, args.runs),
            "idle": lambda: measure_idle(session, screen, [bare] + programs, args.idle_seconds,
                                         programs),
            "click": lambda: measure_click(session, screen, programs, args.clicks, args.quiet),
            "dropouts": lambda: measure_dropouts(session, screen, programs, args.plays,
                                                 args.quiet),
            "tavolin": lambda: measure_tavolin(session, screen, programs, args.runs),
            "readalong": lambda: measure_readalong(session, screen, programs, args.load),
        }
        for name in only:
            # Each measure's figures as soon as they are known: a long run shows its progress.
            for program, figures in measures[name]().items():
                results[program].update(figures)
            print(f"-- after {name}:", flush=True)
            print_table([bare] + programs, results)
    finally:
        session.close()


if __name__ == "__main__":
    main()
