#!/usr/bin/python3
"""Write the input of a mouse player's game: the source of tests/demos/mouse_run.dem.

    /usr/bin/python3 tools/make_mouse_demo.py > /tmp/mouse_input.dem
    build/test/tools/headless/pravonel-headless --demo /tmp/mouse_input.dem \\
        --frames 3000 --trace-every 100 --record tests/demos/mouse_run.dem
    build/test/tools/headless/pravonel-headless --demo tests/demos/mouse_run.dem \\
        --frames 3000 --trace-every 100 --trace tests/demos/mouse_run.trace

START GAME is clicked; then for 3,000 frames the pointer moves every
frame, each way by a whole number of pixels from -20 to 20 drawn evenly
(the most a link has to carry of a mouse that never rests: no move is
likelier than another), kept inside the drawing area by turning back at
its edges. The ship is steered by the arrow keys, changed every 40 to 120
frames, and a mirror is laid (a press and release of the left button)
every 60 to 180 frames. Recording the run through the headless runner
adds what the game read, its checkpoints and its run line. The numbers
come from Python's Mersenne Twister with a fixed seed: a second run
writes the same file.
"""

import random

SEED = 3000
FRAMES = 3000
MOST_MOVE = 20
WIDTH, HEIGHT = 640, 480
START_GAME = (320, 362)
ARROWS = {"up": 200, "left": 203, "right": 205, "down": 208}


def turned_back(value, move, high):
    """value + move, turned back into 0 .. high - 1 at either edge."""
    value += move
    if value < 0:
        value = -value
    if value >= high:
        value = 2 * (high - 1) - value
    return value


def main():
    numbers = random.Random(SEED)
    lines = [f"0 pointer {START_GAME[0]} {START_GAME[1]}", "0 button left down", "1 button left up"]
    x, y = START_GAME
    held = set()
    next_steer = 2
    next_mirror = numbers.randint(60, 180)
    for frame in range(2, FRAMES):
        x = turned_back(x, numbers.randint(-MOST_MOVE, MOST_MOVE), WIDTH)
        y = turned_back(y, numbers.randint(-MOST_MOVE, MOST_MOVE), HEIGHT)
        lines.append(f"{frame} pointer {x} {y}")
        if frame == next_steer:
            wanted = set(numbers.sample(sorted(ARROWS), numbers.randint(0, 2)))
            for name in sorted(held - wanted):
                lines.append(f"{frame} key {ARROWS[name]} up")
            for name in sorted(wanted - held):
                lines.append(f"{frame} key {ARROWS[name]} down")
            held = wanted
            next_steer = frame + numbers.randint(40, 120)
        if frame == next_mirror:
            lines.append(f"{frame} button left down")
        if frame == next_mirror + 1:
            lines.append(f"{frame} button left up")
            next_mirror = frame + numbers.randint(60, 180)
    print("# A mouse player's game, written by tools/make_mouse_demo.py")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
