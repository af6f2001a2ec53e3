/*
 * Holds the whole manual of the program as one string literal: the usage lines, the options, the
 * store commands, the script language, the trace events and the exit statuses. Nothing in it is
 * computed. Defaults and limits such as the 1280 x 720 window, the 1/60 s frame time or the 300 s
 * without a step are plain words here, so a change to the code behind one of them has to be
 * repeated in this text by hand.
 */
#include "app/CommandLine.h"

namespace app {

// In a raw string backslashes stand for themselves, so \t in the store section prints as two
// characters, and <TAB> is likewise the written word. The literal ends at the first closing
// parenthesis directly followed by a double quote; text containing that pair would need a custom
// delimiter. Output begins with "usage:" without a blank line and ends with a newline. Columns are
// aligned with spaces, which print exactly as typed. The names listed under print mirror what
// FieldPath accepts after a type, a reference or an object, so the two have to change together.
std::string helpText() {
    return R"(usage:
  citygame [--headless] [--scene NAME] [--level N] [--store PATH] [--script FILE]
           [--seconds S | --frames N] [--dt SECONDS] [--memory-mb N] [--offline]
           [--clock ISO-8601] [--trace FILE|-] [--autoplay] [--screenshot PNG] [--seed N]
           [--content DIR]
  citygame store dump|get KEY [--store PATH]
  citygame --help | --version

Runs the game from the boot scene (the first scene of the build). Without --headless the game
opens a window when a display is found (1280 x 720, resizable; real time); without a display
it says so on standard error and runs headless, and with no arguments at all the autoplay bot
then plays the whole game, its progress on standard output.

Options of a game run:
  --headless           no window, no audio device: fixed frame time, as fast as the CPU allows
  --scene NAME         start in this scene (default: the boot scene, build index 0)
  --level N            the level index (0 to 4) set before the first scene loads
  --store PATH         the saved store file (default: $XDG_DATA_HOME/citygame/progress.db,
                       or ~/.local/share/citygame/progress.db)
  --script FILE        timed commands, one a line (see "Script" below)
  --seconds S          stop after S seconds of unscaled time (real time in a window)
  --frames N           stop after N frames
                       Without either, a headless run goes on until the script says quit or
                       the game quits.
  --dt SECONDS         the unscaled frame time of a headless run or a --screenshot capture
                       (0.0001 to 1; default 1/60)
  --memory-mb N        the device reports N MB of memory
  --offline            the device reports no network
  --clock ISO-8601     the device clock starts at this local time (2026-12-23T05:04:09) and
                       runs on with unscaled time
  --trace FILE|-       write the event trace as JSON lines to FILE, or to standard output
  --seed N             seed of the engine's random source (default 1); the same arguments
                       give the same run
  --content DIR        the content folder holding scenes/ (default: $CITYGAME_CONTENT, else
                       the folder the build names, else the first folder named "content"
                       with a scenes/ folder beside the executable or above it)
  --autoplay           a bot plays like a patient player, a pause of 1 s after each screen
                       settles: it accepts the privacy panel, types the profile name
                       "Autoplay", claims a ready daily reward, presses play, selects the
                       owned vehicle and gun and the story mode, picks the --level (a locked
                       level is reached through the open one before it), fast-forwards the
                       intro and plays the level to its result with a player's inputs: it
                       walks to a vehicle, drives the roads to the mission volumes, fights
                       the shoot-outs and flies the helicopter through its checkpoints.
                       Without --level it plays every level in turn, back to the main menu.
                       It presses only buttons it could reach (active, interactable, not
                       covered), closes adverts in a window, logs each action ("autoplay:
                       clicks MainMenu.play") to the trace and prints each step of a level
                       ("level 0: in Car4", "level 0: complete in 196 s") on standard output
                       (into the trace instead with --trace -). It ends the run: exit 0 with
                       its goal reached, 1 after "failed: ..." or "stuck: ..." (no step for
                       300 s). Combines with --script.
  --screenshot PNG     the desktop front-end saves a picture to PNG and exits; it steps
                       frames of --dt as fast as it can and draws the moment that --seconds,
                       --frames or the script's quit chooses

Store commands (read the saved store, write nothing):
  store dump           every key as key<TAB>type<TAB>value, sorted by key; in string values
                       backslash, tab, carriage return and newline are written \\ \t \r \n
  store get KEY        the value of KEY as it is stored; exit status 1 when KEY is absent

Script: one command a line, "<seconds> <command> [args]"; seconds of unscaled time since
launch, never less than the line before; "#" starts a comment. A command runs at the start of
the first frame at or after its time, before that frame's updates.
  click NAME-OR-PATH          click the active, interactable button with that object name or
                              path (Scene/root/child)
  click Type.command          click the active button bound to that command of that type;
                              a click is a tap at the button's centre: whatever lies on top
                              there (a lock, a panel in front) takes it, and the warning says
                              what did
  type TARGET TEXT            set the text of an input field as if typed (TARGET: an object
                              name or path, or Type.field naming the field or its text label)
  call [PATH:]Type.command [ARG]
                              run a public command of the first active component of that
                              type, or of the one on the object at PATH
  key down|up KEY             press or release a key (W, Space, LeftShift, UpArrow, ...)
  axis NAME VALUE             hold a virtual axis at VALUE until changed
  pointer down|up|move X Y    the pointer at screen position X Y
  device memory N             the device reports N MB of memory
  device network on|off       the device has network or not
  device clock ISO-8601       the device clock jumps to this local time
  pause on|off                the application goes to the background / comes back
  place PATH X Y Z [YAW]      move the object at PATH (Scene/root/child, root/child, or an
                              object name) to world position X Y Z and, with YAW, turn it to
                              (0, YAW, 0) degrees; its Rigidbody is moved with it and stopped
                              (velocity and spin 0), so the next physics step starts there
  print EXPR                  write a print event with the current value of EXPR:
                                Type.field, Type.field[i], Type.field.name (a field of the
                                referenced component or record), Type.field.active (whether
                                the referenced object is active in the hierarchy),
                                time.scale, time.game, listener.volume, scene, store KEY,
                                PATH.position and PATH.eulerAngles (world; each angle in
                                [0, 360)), PATH.velocity (its Rigidbody's; null and a warning
                                without one), each as [x, y, z] (PATH as for place, or
                                Type.field naming an object or component; a name that is
                                also a component type's reads as Type.field),
                                camera (the object whose camera draws the screen, as
                                {"path", "position"}; null when none does)
                              (without --trace: EXPR<TAB>VALUE on standard output)
  quit                        end the run after this frame
A click, type, call, place or print that finds nothing writes a warning to the log and the
trace (print then writes null), and the run goes on.

Event trace: one JSON object a line, flushed as written, each with "t" (unscaled seconds
since launch), "gt" (scaled game time since the scene loaded), "f" (frame) and "ev":
  scene(name,index) active(obj,on) enabled(obj,component,on) timescale(value) volume(value)
  ad(kind,op,position) store(key,type,value) store(op:"save") url(url) sound(obj,op)
  log(level,msg) call(obj,component,command) trigger(obj,other,op) collision(obj,other,speed)
  print(expr,value) quit
Object paths are SceneName/root/child/...

Exit status: 0 done; 2 bad arguments, an unreadable script line or a content error (the
message names the file, line and field); 1 anything else.
)";
}

}  // namespace app
