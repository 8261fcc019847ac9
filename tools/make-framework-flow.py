#!/usr/bin/env python3
"""Writes the content of the framework's flow into content/:

  scenes/GameManager.json     the boot scene: the boot object, the services that
                              must sit in it, the screen manager with its splash,
                              popup shield and loading cover, and the debug menu
  scenes/Gameplay.json        the gameplay scene: its root and the game's clip
                              player (which must be a root to survive scene loads)
  scenes/Pause.json           the pause popup: its root (the panels are built in code)
  Resources/Levels.csv        the level list ("Level" column)
  Resources/Levels/<name>.json  one level resource per level of the game

    tools/make-framework-flow.py [--content DIR] [--check]

With --check nothing is written: the script lists the files that are missing
or differ from what it would write, and exits 1 if there are any (the test
suite runs it so that level changes are not forgotten here).

The levels are the game's own: every level scene of content/scenes.json (all
entries after the start scene) becomes a level resource holding the scene's
objects under one root that carries `Kestrane::Level`. Inside the gameplay scene
the level comes from the player profile, not from the scene list, so the
level's next and retry buttons are bound to the root's `Kestrane::LevelNavigator`
instead of the game's own handlers, and the caption reads the level's name.
Run it again after the game's levels change; the output depends only on them.
"""

import argparse
import copy
import json
import os
import sys

CANVAS_WIDTH = 1080
NAVY = "#1d3557"
CREAM = "#f1faee"
RED = "#e63946"
TEAL = "#2a9d8f"

# The game binds these button methods to its in-game interface; the level
# navigator offers the same two.
NAVIGATION_METHODS = ("OnNextButtonPress", "OnRetryButtonPress")

# The game's clip player marks its object to survive scene loads, which only a
# root object can do; inside a level resource every object sits under the level
# root, so the clip player leaves the levels and stands as a root of the
# gameplay scene instead.
CLIP_PLAYER = "SoundManager"


def rgba(hex_colour, alpha=1.0):
    h = hex_colour.lstrip('#')
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [alpha]


def ref(path):
    return {"ref": path}


def node(name, components=(), children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, enabled=True, **fields):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def rect(anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return comp("Engine::RectTransform", anchorMin=list(anchor_min), anchorMax=list(anchor_max),
                anchoredPosition=list(pos), sizeDelta=list(size), pivot=list(pivot))


def image(colour, alpha=1.0, radius=0.0, hits=False):
    return comp("Engine::Image", color=rgba(colour, alpha), cornerRadius=radius, raycastTarget=hits)


def text(words, size, colour="#ffffff", align=4):
    return comp("Engine::Text", text=words, fontSize=size, color=rgba(colour), alignment=align, raycastTarget=False)


def label(name, words, size, box, colour="#ffffff", pos=(0, 0)):
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), pos, box), text(words, size, colour)])


def button(name, caption, colour, pos, size, anchor=(0.5, 0.5), extra=()):
    return node(name, [rect(anchor, anchor, pos, size), image(colour, radius=28, hits=True), comp("Engine::Button"),
                       *extra],
                [label("Label", caption, 44, (size[0] - 20, size[1]))])


# ---- the boot scene ----

def splash():
    # The splash image's parent is the splash screen: fading the image out and
    # then deactivating its parent takes the whole splash away.
    return node("Splash", [comp("Engine::Canvas", referenceWidth=CANVAS_WIDTH, sortingOrder=100)], [
        node("Image", [rect(), image(NAVY)], [
            label("Title", "STACKWAY", 150, (1000, 200), pos=(0, 120)),
            label("Tagline", "hold to drive, let go to stop", 52, (1000, 90), CREAM, pos=(0, -30)),
        ])])


def popup_shield():
    return node("Popup Shield", [
        comp("Engine::Canvas", referenceWidth=CANVAS_WIDTH, sortingOrder=40),
        rect(), image("#000000", 0.0, hits=True),
        comp("Kestrane::SceneShield", image=ref("Screens/Popup Shield")),
    ], active=False)


def loading_shield():
    # Its own creation leaves the image as given here: the cover is up from the
    # start, under the splash, until the first level is built.
    return node("Loading Shield", [
        comp("Engine::Canvas", referenceWidth=CANVAS_WIDTH, sortingOrder=90),
        rect(), image("#0b1320", 0.92, hits=True),
        comp("Kestrane::LoadingShield", image=ref("Screens/Loading Shield"), icon=ref("Screens/Loading Shield/Icon")),
    ], [
        node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (0, -420), (150, 150)), image(CREAM, radius=36)], [
            node("Notch", [rect((0.5, 1), (0.5, 1), (0, -30), (36, 36)), image(RED, radius=18)]),
        ]),
    ])


def screens():
    return node("Screens", [
        comp("Kestrane::SceneManager", loadingScreen=ref("Screens/Splash/Image"),
             popupShield=ref("Screens/Popup Shield"), loadingShield=ref("Screens/Loading Shield")),
    ], [splash(), popup_shield(), loading_shield()])


def services():
    return node("Services", [
        comp("Kestrane::Analytics"), comp("Kestrane::Utils"),
        comp("Kestrane::FPS", fpsText=ref("Services/Readout")),
        comp("Engine::Canvas", referenceWidth=CANVAS_WIDTH, sortingOrder=300),
    ], [
        node("Readout", [rect((0.5, 0), (0.5, 0), (0, 40), (300, 60)), text("", 34, CREAM)]),
    ])


def level_selector(levels_shown=10):
    row = 100
    item = node("Level Button", [
        rect((0, 1), (1, 1), (0, 0), (0, row), pivot=(0.5, 1)),
        image(TEAL, radius=18, hits=True),
        comp("Engine::Button"),
        comp("Kestrane::LevelButton", rectTransform=ref("Cheat Menu/Level Selector/Viewport/Content/Level Button"),
             text=ref("Cheat Menu/Level Selector/Viewport/Content/Level Button/Label"),
             button=ref("Cheat Menu/Level Selector/Viewport/Content/Level Button")),
    ], [node("Label", [rect((0, 0), (1, 1), (0, 0), (-40, -12)), text("", 44, "#ffffff", align=3)])])
    return node("Level Selector", [
        rect((0.5, 0.5), (0.5, 0.5), (0, -60), (820, row * levels_shown + 40)),
        image(NAVY, 0.95, radius=30, hits=True),
        comp("Engine::ScrollRect", content=ref("Cheat Menu/Level Selector/Viewport/Content"),
             viewport=ref("Cheat Menu/Level Selector/Viewport"), horizontal=False),
        comp("Kestrane::LevelSelector", scroll=ref("Cheat Menu/Level Selector"),
             itemTemplate=ref("Cheat Menu/Level Selector/Viewport/Content/Level Button")),
    ], [
        node("Viewport", [rect((0, 0), (1, 1), (0, 0), (-40, -40)), comp("Engine::RectMask2D")], [
            node("Content", [rect((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1))], [item]),
        ]),
    ])


def experiment_selector():
    def choice(name, y):
        path = "Cheat Menu/Experiment Selector/" + name
        return button(name, "", TEAL, (0, y), (600, 120),
                      extra=[comp("Kestrane::ExperimentButton", text=ref(path + "/Label"), button=ref(path))])
    # One button per experiment is already in place, so none is copied on top of another.
    return node("Experiment Selector", [
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (700, 360)), image(NAVY, 0.95, radius=30, hits=True),
        comp("Kestrane::ExperimentSelector", buttonTemplate=ref("Cheat Menu/Experiment Selector/Origin")),
    ], [choice("Origin", 80), choice("New Feature", -80)])


def cheat_menu():
    names = [("Restart", "restartButton"), ("Prev", "prevButton"), ("Next", "nextButton"),
             ("Levels", "levelButton"), ("Experiments", "experimentButton")]
    captions = {"Restart": "RESTART", "Prev": "PREV", "Next": "NEXT", "Levels": "LEVELS", "Experiments": "A/B"}
    width, gap = 190, 14
    left = -(len(names) * width + (len(names) - 1) * gap) / 2 + width / 2
    bar = node("Bar", [rect((0, 1), (1, 1), (0, -330), (0, 150)), image("#000000", 0.55)],
               [button(name, captions[name], RED if name == "Restart" else TEAL,
                       (left + i * (width + gap), 0), (width, 110)) for i, (name, _) in enumerate(names)])
    fields = {field: ref("Cheat Menu/Bar/" + name) for (name, field) in names}
    # The canvas stays disabled until the corner sequence has been pressed.
    return node("Cheat Menu", [
        comp("Engine::Canvas", enabled=False, referenceWidth=CANVAS_WIDTH, sortingOrder=200),
        comp("Kestrane::CheatMenu", canvas=ref("Cheat Menu"), levelSelector=ref("Cheat Menu/Level Selector"),
             experimentSelector=ref("Cheat Menu/Experiment Selector"), **fields),
    ], [bar, level_selector(), experiment_selector()])


def boot_scene():
    # The boot object is not called "GameManager": level objects look the drive
    # control up by that name, and the boot scene is searched first.
    return {"objects": [
        node("Boot", [comp("Kestrane::GameManager")]),
        services(),
        screens(),
        cheat_menu(),
    ]}


def gameplay_scene(clip_player):
    roots = [node("Gameplay", [comp("Kestrane::Gameplay")])]
    if clip_player:
        roots.append(clip_player)
    return {"objects": roots}


def carries(obj, type_name):
    return any(c.get("type") == type_name for c in obj.get("components", []))


def without_clip_player(name, scene):
    """The scene's roots less the clip player's object, and that object (or None).
    A clip player below a root cannot be moved out whole: that is refused."""
    def nested(obj):
        return any(carries(c, CLIP_PLAYER) or nested(c) for c in obj.get("children", []))

    kept, players = [], []
    for r in scene["objects"]:
        if nested(r):
            sys.exit(f"error: level '{name}': the {CLIP_PLAYER} must be on a root object of the scene")
        (players if carries(r, CLIP_PLAYER) else kept).append(r)
    if len(players) > 1:
        sys.exit(f"error: level '{name}' holds {len(players)} {CLIP_PLAYER} objects; one is enough")
    return kept, (players[0] if players else None)


def pause_scene():
    return {"objects": [node("Pause", [comp("Kestrane::PausePopup")])]}


# ---- the level resources ----

def rebase_refs(value, root):
    """References in a scene file are paths from its roots; in a level resource
    the scene's roots sit under the level root."""
    if isinstance(value, dict):
        if set(value) == {"ref"} and isinstance(value["ref"], str):
            return {"ref": root + "/" + value["ref"]}
        return {k: rebase_refs(v, root) for k, v in value.items()}
    if isinstance(value, list):
        return [rebase_refs(v, root) for v in value]
    return value


def rebind_navigation(obj, root):
    """Next and retry go to the level root's navigator; returns the caption label's path."""
    caption = None
    for c in obj.get("components", []):
        fields = c.get("fields", {})
        if c.get("type") == "Engine::Button" and fields.get("onClickMethod") in NAVIGATION_METHODS:
            fields["onClickTarget"] = {"ref": root}
        if c.get("type") == "InGameUI" and "levelNumber" in fields:
            caption = fields["levelNumber"]["ref"]
    for child in obj.get("children", []):
        caption = rebind_navigation(child, root) or caption
    return caption


def level_resource(name, roots):
    roots = rebase_refs(copy.deepcopy(roots), name)
    caption = None
    for r in roots:
        caption = rebind_navigation(r, name) or caption
    navigator = {"caption": "LEVEL " + name}
    if caption:
        navigator["levelNumber"] = {"ref": caption}
    return {"objects": [node(name, [comp("Kestrane::Level"), comp("Kestrane::LevelNavigator", **navigator)], roots)]}


def csv_cell(name):
    if any(ch in name for ch in ',"\n'):
        return '"' + name.replace('"', '""') + '"'
    return name


def json_text(data):
    return json.dumps(data, separators=(",", ":")) + "\n"


def write_text(path, text_):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        f.write(text_)
    os.replace(path + ".tmp", path)


def plan(content):
    """Every file of the flow's content with the text it should hold, and the
    level resources that no longer have a level."""
    with open(os.path.join(content, "scenes.json")) as f:
        scene_list = json.load(f)["scenes"]
    levels = scene_list[1:]  # index 0 is the game's start scene
    files = {}
    clip_player = None
    for name in levels:
        if "/" in name:
            sys.exit(f"error: level scene name '{name}' contains '/', which a resource path cannot hold")
        with open(os.path.join(content, "scenes", name + ".json")) as f:
            scene = json.load(f)
        roots, player = without_clip_player(name, scene)
        # Only the first clip player to start ever plays (later ones step aside), so the
        # levels must agree on it for one copy to stand for all of them.
        if player and clip_player and player != clip_player:
            sys.exit(f"error: level '{name}' has a {CLIP_PLAYER} unlike the one of the levels before it")
        clip_player = clip_player or player
        files[os.path.join("Resources", "Levels", name + ".json")] = json_text(level_resource(name, roots))
    files[os.path.join("Resources", "Levels.csv")] = "".join(csv_cell(n) + "\n" for n in ["Level"] + levels)
    files[os.path.join("scenes", "GameManager.json")] = json_text(boot_scene())
    files[os.path.join("scenes", "Gameplay.json")] = json_text(gameplay_scene(clip_player))
    files[os.path.join("scenes", "Pause.json")] = json_text(pause_scene())
    stale = []
    out_dir = os.path.join(content, "Resources", "Levels")
    if os.path.isdir(out_dir):
        stale = [os.path.join("Resources", "Levels", old) for old in sorted(os.listdir(out_dir))
                 if old.endswith(".json") and old[:-5] not in levels]
    return levels, files, stale


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--content", default=os.path.join(here, "..", "content"))
    parser.add_argument("--check", action="store_true", help="report out-of-date files instead of writing them")
    args = parser.parse_args()
    content = os.path.abspath(args.content)
    levels, files, stale = plan(content)

    if args.check:
        wrong = list(stale)
        for rel, text_ in files.items():
            try:
                with open(os.path.join(content, rel)) as f:
                    if f.read() == text_:
                        continue
            except OSError:
                pass
            wrong.append(rel)
        for rel in wrong:
            print(f"out of date: content/{rel}")
        if wrong:
            print("run tools/make-framework-flow.py to bring the framework flow in line with the game's levels")
            sys.exit(1)
        print(f"framework flow: {len(levels)} level resources up to date")
        return

    if not levels:
        print("warning: the scene list has no levels after its start scene; the level list is empty",
              file=sys.stderr)
    for rel in stale:
        os.remove(os.path.join(content, rel))
    for rel, text_ in files.items():
        write_text(os.path.join(content, rel), text_)
    print(f"framework flow: {len(levels)} level resources, boot and gameplay scenes written to {content}")


if __name__ == "__main__":
    main()
