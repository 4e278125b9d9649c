#!/usr/bin/env python3
"""Listens to both programs as a learner hears them: on a virtual screen of its own with a
private sound server whose null sink's monitor is recorded, it checks that every sound asked for
reaches the sink (see scripts/listen-check.sh). Prints one line a check and exits 0 when all hold.

    scripts/listen_check.py [program folder]
"""

import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "benchmarks", "live"))

from live_session import (AUDIBLE, RATE, SERVERS, MonitorRecorder, Screen,  # noqa: E402
                          Session, count_gaps, first_audible_after, first_lesson_sounds, levels,
                          process_running, program_copy, sine_mp3, wait_for_quiet)
from measure import SENTENCES, Running, form_point, program_window, read_along  # noqa: E402

# Points of Sorandel's form.
SWITCH_BUTTON = (807, 106)
EXIT_BUTTON = (861, 18)
BASICS_GROUP = (90, 634)
FIRST_BASICS_ITEM = (90, 227)
CLICK_HEARD_WITHIN_S = 0.150
# Tavolin polls its player every 1.5 s: after a 0.4 s recording the next item starts at the
# first poll, after a 3.2 s one at the fourth.
SHORT_S, LONG_S = 0.4, 3.2
CADENCE_S = (1.5, 6.0)
CADENCE_TOLERANCE_S = 0.35
SCREEN_SIZES = ("1366x768", "882x714", "800x600")
# Silences before an exit: long enough for the program to close its output, and not.
EXIT_SILENCES_S = (2.0, 0.5)
# Resampling blurs a click's first and last audible samples by a fraction of a millisecond.
CLICK_LENGTH_TOLERANCE_MS = 2


class Failed(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failed(message)


# --- what the sink's monitor heard --------------------------------------------------------------

def heard_after(recorder, when, timeout):
    """When the first audible sample after `when` reached the sink, or None."""
    frame = first_audible_after(recorder, recorder.frame_at(when), timeout)
    return None if frame is None else recorder.arrival_of(frame)


def onsets(recorder, since, until, gap_s=0.2):
    """Times at which a sound began after at least `gap_s` of silence, from `since`."""
    start = recorder.frame_at(since)
    result, quiet = [], int(gap_s * RATE)
    for i, v in enumerate(levels(recorder, start, recorder.frame_at(until))):
        if v >= AUDIBLE:
            if quiet >= gap_s * RATE:
                result.append(recorder.arrival_of(start + i))
            quiet = 0
        else:
            quiet += 1
    return result


def quiet(recorder, seconds=0.5):
    expect(wait_for_quiet(recorder, seconds, timeout=15), "the sink never fell silent")


def heard_click(recorder, screen, window, point, what):
    quiet(recorder)
    clicked = screen.click(*form_point(screen, window, point))
    heard = heard_after(recorder, clicked, 2)
    expect(heard is not None, f"{what}: nothing heard")
    latency = heard - clicked
    expect(latency <= CLICK_HEARD_WITHIN_S, f"{what}: heard {latency * 1000:.0f} ms after it")
    return latency


def first_painted(program):
    return program.started + program.first_frame_ms / 1000


# --- the checks -----------------------------------------------------------------------------

def sorandel_on_screen(app, display, size, server):
    session = Session(display, size, server)
    try:
        screen = Screen(display)
        recorder = MonitorRecorder(session)
        program = Running(session, screen, program_copy(session, os.path.join(app, "Sorandel")))
        try:
            heard = heard_after(recorder, program.started, 5)
            expect(heard is not None, "the start sound is not heard")
            latency = heard_click(recorder, screen, program.window, SENTENCES[0],
                                  "a click on the first sentence")
            return (f"start sound {(heard - first_painted(program)) * 1000:+.0f} ms from the "
                    f"first frame, sentence click heard after {latency * 1000:.0f} ms")
        finally:
            program.close()
            recorder.close()
            screen.close()
    finally:
        session.close()


def tavolin_reading(session, screen, recorder, app):
    folder = tempfile.mkdtemp(dir=session.folder)
    first, second, third = first_lesson_sounds(app, 3)
    for sound, seconds, hz in ((first, SHORT_S, 440), (second, LONG_S, 660), (third, SHORT_S, 880)):
        shutil.copyfile(sine_mp3(folder, seconds, hz), os.path.join(app, "music", sound + ".mp3"))
    quiet(recorder)
    program = Running(session, screen, os.path.join(app, "Tavolin"))
    try:
        bar = first_painted(program)
        changes, last = [], screen.pixels(program.window)
        until = bar + CADENCE_S[1] + 1.0
        while time.monotonic() < until:
            time.sleep(0.05)
            now = screen.pixels(program.window)
            if now is not None and now != last:
                changes.append(time.monotonic())
                last = now
        heard = onsets(recorder, program.started, until)
        expect(heard, "Tavolin reads nothing aloud")
        expect(heard[0] - bar <= 1.0,
               f"its first recording is heard {heard[0] - bar:.2f} s after its bar")
        expect(len(heard) >= 3, f"{len(heard)} items heard in {until - program.started:.1f} s")
        for expected, onset in zip(CADENCE_S, heard[1:]):
            expect(abs(onset - heard[0] - expected) <= CADENCE_TOLERANCE_S,
                   f"an item starts {onset - heard[0]:.2f} s after the first, not {expected} s")
            expect(any(abs(c - onset) <= CADENCE_TOLERANCE_S for c in changes),
                   f"the bar's labels do not change when the item at {expected} s starts")
        return (f"first recording {(heard[0] - bar) * 1000:.0f} ms after the bar, "
                f"next items at {heard[1] - heard[0]:.2f} s and {heard[2] - heard[0]:.2f} s")
    finally:
        program.close()


def switch_both_ways(session, screen, recorder, app):
    try:
        return switch_and_back(session, screen, recorder, app)
    finally:
        for name in ("Sorandel", "Tavolin"):
            subprocess.run(["pkill", "-f", os.path.join(app, name)], check=False)


def pid_of(app, name):
    found = subprocess.run(["pgrep", "-f", os.path.join(app, name)], capture_output=True,
                           text=True).stdout.split()
    return int(found[0]) if found else None


def bar_menu(session, screen, window, *keys):
    """Opens the bar's menu and picks an item by keys; the time just before they were sent."""
    x, y, width, height = screen.geometry(window)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click",
                    "3"], env=session.env, check=True)
    time.sleep(0.4)
    # The menu's own window is no program's: the next window looked for must not be it.
    screen.forget_windows()
    keys_sent = time.monotonic()
    subprocess.run(["xdotool", "key", *keys], env=session.env, check=True)
    return keys_sent


def switch_and_back(session, screen, recorder, app):
    sorandel = Running(session, screen, os.path.join(app, "Sorandel"))
    quiet(recorder)
    sorandel.click(screen, SWITCH_BUTTON)
    tavolin_window, _ = program_window(screen)
    expect(sorandel.process.wait(5) == 0, "Sorandel did not end with 0 at the switch")
    # Past the end of Sorandel's own button click.
    ended = time.monotonic() + 0.1
    heard = heard_after(recorder, ended, 3)
    expect(heard is not None, "Tavolin is not heard after the switch")
    tavolin = pid_of(app, "Tavolin")
    expect(tavolin is not None, "Tavolin is not running after the switch")
    bar_width = screen.geometry(tavolin_window)[2]
    # 返回主窗口 is the last item but one of the bar's menu.
    bar_menu(session, screen, tavolin_window, "Up", "Up", "Return")
    window, _ = program_window(screen)
    expect(screen.geometry(window)[2] > bar_width, "no main window came back")
    deadline = time.monotonic() + 5
    while process_running(tavolin) and time.monotonic() < deadline:
        time.sleep(0.01)
    expect(not process_running(tavolin), "Tavolin did not end at the switch back")
    latency = heard_click(recorder, screen, window, SENTENCES[0],
                          "a sentence click after the switch back")
    return (f"Tavolin heard {(heard - ended) * 1000 + 100:.0f} ms after Sorandel ended, a "
            f"sentence click after the switch back {latency * 1000:.0f} ms after it")


def basics_page(session, screen, recorder, app):
    program = Running(session, screen, os.path.join(app, "Sorandel"))
    try:
        quiet(recorder)
        program.click(screen, BASICS_GROUP)
        time.sleep(0.3)
        clicked = program.click(screen, FIRST_BASICS_ITEM)
        # The navigation's shutter comes first, then the page's own sound once it plays.
        shutter = heard_after(recorder, clicked, 2)
        expect(shutter is not None, "the navigation's shutter sound is not heard")
        deadline = clicked + 15
        while time.monotonic() < deadline:
            later = [t for t in onsets(recorder, clicked, time.monotonic()) if t > shutter]
            if later:
                return f"the page is heard {later[0] - clicked:.2f} s after the click"
            time.sleep(0.1)
        raise Failed("the page's sound is not heard")
    finally:
        program.close()


def server_restart(session, screen, app):
    program = Running(session, screen, os.path.join(app, "Sorandel"))
    recorder = MonitorRecorder(session)
    try:
        heard_click(recorder, screen, program.window, SENTENCES[0], "a click before the restart")
        recorder.close()
        session.stop_sound_server()
        back = session.start_sound_server()
        recorder = MonitorRecorder(session)
        time.sleep(max(0.0, back + 0.5 - time.monotonic()))
        first = heard_click(recorder, screen, program.window, SENTENCES[0],
                            "the first click after the restart")
        clients = session.pactl("list", "short", "clients") or ""
        expect("Sorandel" in clients, "the sound server lists no Sorandel client")
        time.sleep(max(0.0, back + 4 - time.monotonic()))
        later = heard_click(recorder, screen, program.window, SENTENCES[0],
                            "a click 4 s after the restart")
        return f"clicks after the restart heard after {first * 1000:.0f} ms and {later * 1000:.0f} ms"
    finally:
        recorder.close()
        program.close()


def server_after_program(session, screen, app):
    session.stop_sound_server()
    program = Running(session, screen, os.path.join(app, "Sorandel"))
    try:
        time.sleep(1)
        session.start_sound_server()
        recorder = MonitorRecorder(session)
        try:
            latency = heard_click(recorder, screen, program.window, SENTENCES[0],
                                  "a click once the sound server is up")
        finally:
            recorder.close()
        return f"a click once the server is up heard after {latency * 1000:.0f} ms"
    finally:
        program.close()


def read_along_under_load(session, screen, app):
    tones, yardstick = read_along(session, screen, program_copy(
        session, os.path.join(app, "Sorandel")), load=True)
    ours, theirs = count_gaps(tones), count_gaps(yardstick)
    seen = (f"Sorandel {ours.gaps} gaps, {ours.lost_ms:.0f} ms lost; paplay {theirs.gaps} gaps, "
            f"{theirs.lost_ms:.0f} ms lost")
    for who, counted in (("Sorandel", ours), ("paplay", theirs)):
        if counted.broken:
            seen += f"; {who}'s tones not whole: {', '.join(counted.broken)}"
    expect(None not in tones, seen)
    # PipeWire breaks up even paplay's stream here, at random, while PulseAudio does not: under
    # PipeWire the program fails when it has more gaps than paplay by over three standard
    # deviations of the difference of two such counts.
    if session.server == "pipewire":
        expect(ours.gaps <= theirs.gaps + 3 * math.sqrt(ours.gaps + theirs.gaps), seen)
    else:
        expect(ours.gaps == 0 or theirs.gaps > 0, seen)
    return seen


# --- a click's last sound before the program ends --------------------------------------------

def loud_span_ms(values, rate):
    """From the first to the last sample at least a sixteenth (-24 dB) as loud as the loudest:
    a click's decaying tail near silence would make its end depend on the last bit."""
    floor = max(values) / 16
    loud = [i for i, v in enumerate(values) if v >= floor]
    return (loud[-1] - loud[0] + 1) * 1000 / rate


def wav_span_ms(path):
    with wave.open(path) as wav:
        samples = array.array("h", wav.readframes(wav.getnframes()))
        return loud_span_ms([abs(v) for v in samples[::wav.getnchannels()]], wav.getframerate())


def sound_after(recorder, frame):
    """The levels of the sound that begins at the first audible frame from `frame` on, up to
    50 ms of silence; None when nothing was heard."""
    values = levels(recorder, frame, recorder.frames())
    first = next((i for i, v in enumerate(values) if v >= AUDIBLE), None)
    if first is None:
        return None
    last, quiet_frames = first, 0
    for i in range(first, len(values)):
        if values[i] >= AUDIBLE:
            last, quiet_frames = i, 0
        elif (quiet_frames := quiet_frames + 1) >= RATE // 20:
            break
    return values[first:last + 1]


def exit_click_heard(recorder, program, clicked, wav_ms):
    """Waits for the program to end; what was wrong with its exit click, or None. A click cut
    short ends early; one broken up ends late."""
    try:
        code = program.process.wait(5)
    except subprocess.TimeoutExpired:
        program.close()
        return "did not exit"
    if code != 0:
        return f"exited with {code}"
    # Anything still queued for the sink when the program ended has reached it by now.
    time.sleep(0.3)
    heard = sound_after(recorder, recorder.frame_at(clicked))
    if heard is None:
        return "nothing heard"
    heard_ms = loud_span_ms(heard, RATE)
    if abs(heard_ms - wav_ms) > CLICK_LENGTH_TOLERANCE_MS:
        return f"heard {heard_ms:.0f} of {wav_ms:.0f} ms"
    return None


def exit_clicks(recorder, wav, start_and_exit):
    """Starts of a program, each ended by its exit control after one of EXIT_SILENCES_S: every
    try must end it and let its click be heard from its start to its end."""
    wav_ms = wav_span_ms(wav)
    faults = []
    for n, silence in enumerate(EXIT_SILENCES_S, 1):
        fault = exit_click_heard(recorder, *start_and_exit(silence), wav_ms)
        if fault:
            faults.append(f"try {n} after {silence} s of silence: {fault}")
    expect(not faults, "; ".join(faults))
    return f"a {wav_ms:.0f} ms click heard whole in {len(EXIT_SILENCES_S)} tries"


def sorandel_exit(session, screen, recorder, app, copy):
    def start_and_exit(silence):
        program = Running(session, screen, os.path.join(copy, "Sorandel"))
        # Past its start sound: the click is the only sound to hear.
        quiet(recorder, silence)
        # From before the press: the click may sound at once.
        pressed = time.monotonic()
        program.click(screen, EXIT_BUTTON)
        return program, pressed
    # The exit button's click is compiled in; the build painted it beside the program folder.
    wav = os.path.join(os.path.dirname(os.path.realpath(app)), "assets", "painted",
                       "exit_click.wav")
    expect(os.path.exists(wav), f"no {wav} to compare the click with")
    return exit_clicks(recorder, wav, start_and_exit)


def tavolin_exit(session, screen, recorder, app):
    def start_and_exit(silence):
        program = Running(session, screen, os.path.join(app, "Tavolin"))
        # 暂停朗读 is the second item of the menu, 退出软件 the last: the click alone is heard.
        bar_menu(session, screen, program.window, "Down", "Down", "Return")
        quiet(recorder, silence)
        return program, bar_menu(session, screen, program.window, "Up", "Return")
    return exit_clicks(recorder, os.path.join(app, "效果", "click.wav"), start_and_exit)


def free_display():
    for n in range(90, 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    raise RuntimeError("no free display")


def listen(app, display, server):
    """Every check with one sound server; the number that failed."""
    failures = 0

    def run(name, check):
        nonlocal failures
        started = time.monotonic()
        try:
            verdict, seen = "ok  ", check()
        except (Failed, RuntimeError) as e:
            failures += 1
            verdict, seen = "FAIL", e
        print(f"{verdict}  {server}: {name} ({time.monotonic() - started:.0f} s): {seen}",
              flush=True)

    for size in SCREEN_SIZES:
        run(f"Sorandel at {size}", lambda: sorandel_on_screen(app, display, size, server))

    session = Session(display, server=server)
    try:
        screen = Screen(display)
        copy = os.path.dirname(program_copy(session, os.path.join(app, "Sorandel")))
        recorder = MonitorRecorder(session)
        try:
            run("Tavolin alone", lambda: tavolin_reading(session, screen, recorder, copy))
            run("the switch both ways", lambda: switch_both_ways(session, screen, recorder, copy))
            run("a basics page", lambda: basics_page(session, screen, recorder, copy))
            run("Sorandel's exit click", lambda: sorandel_exit(session, screen, recorder, app,
                                                                   copy))
            run("Tavolin's exit click", lambda: tavolin_exit(session, screen, recorder, copy))
        finally:
            recorder.close()
        run("a read-along under CPU load", lambda: read_along_under_load(session, screen, copy))
        run("a sound server restart", lambda: server_restart(session, screen, copy))
        if session.pactl("info") is None:
            session.start_sound_server()
        run("a sound server started after the program",
            lambda: server_after_program(session, screen, copy))
        screen.close()
    finally:
        session.close()
    return failures


def main():
    root = os.path.join(HERE, "..")
    app = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(root, "build", "release", "app"))
    for tool in ("Xvfb", "pulseaudio", "pipewire", "pipewire-pulse", "wireplumber", "dbus-daemon",
                 "parec", "paplay", "pactl", "sox", "lame", "xdotool", "stress-ng"):
        if shutil.which(tool) is None:
            sys.exit(f"missing {tool} (scripts/setup.sh installs it)")
    display = os.environ.get("LISTEN_CHECK_DISPLAY") or free_display()
    failures = sum(listen(app, display, server) for server in SERVERS)
    print("all sounds heard" if failures == 0 else f"{failures} checks failed")
    return 0 if failures == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
