#!/usr/bin/env python3
"""Writes res/SkeletonHuman.vsk, res/SkeletonZombie.vsk and res/SkeletonZombieDog.vsk.

The files are committed; run this after changing a pose or a frame range, then build (the build lints them):

    python3 tools/skeletons/make_skeletons.py

Units are skeleton units before the game's scale, y upward, the figure facing right; rotations in degrees,
positive clockwise. A pose names channels as "alias.channel" (r rotation, x, y, sx, sy). Every key of an
animation is a full pose: the file's rest pose, then the animation's base, then the key's own values. Keys
whose value equals both neighbours are dropped, since linear interpolation gives the same.
"""

import json
import os
import sys

CHANNEL_NAMES = {"r": "rotation", "x": "x", "y": "y", "sx": "scaleX", "sy": "scaleY"}
REST_FIELD = {"r": "rotation", "x": "x", "y": "y", "sx": "scaleX", "sy": "scaleY"}
REST_DEFAULT = {"rotation": 0, "x": 0, "y": 0, "scaleX": 1, "scaleY": 1}


class SkeletonFile:
    def __init__(self, filename, comment):
        self.filename = filename
        self.comment = comment
        self.bones = []
        self.alias = {}
        self.channels = []  # (alias, channel) keyed by every animation of the file unless told otherwise
        self.animations = []

    def bone(self, alias, name, parent, x, y, z, r=0, skin=None, skin_x=0, skin_y=0, skin_r=0):
        assert alias not in self.alias, alias
        bone = {"name": name, "parent": self.alias[parent]["name"] if parent else None, "x": x, "y": y, "z": z}
        if r:
            bone["rotation"] = r
        if skin:
            bone["skin"] = skin
        if skin_x:
            bone["skinX"] = skin_x
        if skin_y:
            bone["skinY"] = skin_y
        if skin_r:
            bone["skinRotation"] = skin_r
        self.alias[alias] = bone
        self.bones.append(bone)

    def rest(self, key):
        alias, ch = key.split(".")
        field = REST_FIELD[ch]
        return self.alias[alias].get(field, REST_DEFAULT[field])

    def animation(self, name, first, length, keys, base=None, channels=None, extra=()):
        """keys: [(offset, pose)] with offsets from 0 to length."""
        offsets = [k[0] for k in keys]
        assert offsets[0] == 0 and offsets[-1] == length, (name, offsets)
        assert offsets == sorted(set(offsets)), (name, offsets)
        wanted = list(channels if channels is not None else self.channels) + list(extra)
        base = base or {}
        for _, pose in keys:
            for key in pose:
                assert key in wanted, (name, key)
        for key in base:
            assert key.split(".")[0] in self.alias, (name, key)
        tracks = {}
        for key in wanted:
            values = []
            for offset, pose in keys:
                value = pose.get(key, base.get(key, self.rest(key)))
                values.append((first + offset, value))
            tracks[key] = prune(values)
        self.animations.append({"name": name, "first": first, "last": first + length, "tracks": tracks})

    def write(self, path):
        with open(path, "w", encoding="utf-8") as out:
            out.write(render(self))


def prune(values):
    kept = []
    for i, (frame, value) in enumerate(values):
        if 0 < i < len(values) - 1 and values[i - 1][1] == value == values[i + 1][1]:
            continue
        kept.append((frame, value))
    return kept


def num(v):
    v = round(float(v), 3)
    return str(int(v)) if v == int(v) else repr(v)


def render(skeleton):
    lines = ["{", '  "format": "vsk",', '  "version": 1,', "  \"comment\": " + json.dumps(skeleton.comment) + ",",
             '  "bones": [']
    bone_lines = []
    for bone in skeleton.bones:
        parts = []
        for field, value in bone.items():
            if isinstance(value, str) or value is None:
                parts.append(json.dumps(field) + ": " + json.dumps(value))
            else:
                parts.append(json.dumps(field) + ": " + num(value))
        bone_lines.append("    {" + ", ".join(parts) + "}")
    lines.append(",\n".join(bone_lines))
    lines.append("  ],")
    lines.append('  "animations": [')
    anim_blocks = []
    for anim in skeleton.animations:
        by_bone = {}
        for key, values in anim["tracks"].items():
            alias, ch = key.split(".")
            name = skeleton.alias[alias]["name"]
            for frame, value in values:
                by_bone.setdefault(name, {}).setdefault(frame, {})[CHANNEL_NAMES[ch]] = value
        block = ["    {\"name\": %s, \"first\": %d, \"last\": %d, \"keys\": {" % (json.dumps(anim["name"]), anim["first"],
                                                                            anim["last"])]
        bone_entries = []
        for name, frames in by_bone.items():
            keys = []
            for frame in sorted(frames):
                fields = ", ".join(json.dumps(ch) + ": " + num(v) for ch, v in frames[frame].items())
                keys.append("{\"frame\": %d, %s}" % (frame, fields))
            bone_entries.append("      %s: [%s]" % (json.dumps(name), ", ".join(keys)))
        block.append(",\n".join(bone_entries))
        block.append("    }}")
        anim_blocks.append("\n".join(block))
    lines.append(",\n".join(anim_blocks))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def merged(*poses):
    out = {}
    for pose in poses:
        out.update(pose)
    return out


class Allocator:
    """Hands out frame ranges from a start frame upward, a gap apart."""

    def __init__(self, start, gap=10):
        self.next = start
        self.gap = gap

    def take(self, length):
        first = self.next
        self.next = first + length + 1 + self.gap
        return first


# ---------------------------------------------------------------------------------------------------------------
# Hero: two copies of one file. Every upper-body bone hangs under Bone_body; the legs hang from the skeleton, so
# the legs copy can hide the body and the upper copy the legs. Weapon, clip and handguard follow the right arm.
# The game turns Bone_right_big_arm (aim) and turns and shifts Bone_body (recoil, walk-back pose, rest at
# rotation 10 and x 28), so no animation keys those channels, except the death, which lays the body down.

def hero():
    s = SkeletonFile("SkeletonHuman.vsk", "Hero: upper body and legs. Feet at y -180 (the shadow line).")
    s.bone("lbl", "Bone_left_big_leg", None, 14, -42, 0, skin="hero_skin/hero_big_leg_1.png", skin_y=-35)
    s.bone("lll", "Bone_left_little_leg", "lbl", 0, -70, 0, skin="hero_skin/hero_little_leg_1.png", skin_y=-29)
    s.bone("lf", "Bone_left_foot", "lll", 0, -58, 0, skin="hero_skin/hero_foot_1.png", skin_x=9, skin_y=-6)
    s.bone("body", "Bone_body", None, 28, 10, 1, r=10)
    s.bone("lba", "Bone_left_big_arm", "body", 0, 45, -1, skin_y=-27)
    s.bone("lla", "Bone_left_little_arm", "lba", 0, -54, 0, skin_y=-24)
    s.bone("armor", "Bone_body_armor", "body", 0, 0, 1)
    s.bone("head", "Bone_head", "body", 2, 92, 2, r=-10)
    s.bone("hair", "Bone_hair", "head", 0, 6, 1, skin_x=-8, skin_y=10)
    s.bone("helm", "Bone_helm", "head", 0, 24, 2)
    s.bone("rba", "Bone_right_big_arm", "body", 0, 45, 3, skin_y=-27)
    s.bone("rla", "Bone_right_little_arm", "rba", 0, -54, 0, skin_y=-24)
    s.bone("w", "Bone_weapon", "rla", 0, -50, 1, r=90, skin_x=24, skin_y=-4)
    s.bone("clip", "Bone_weapon_clip", "w", 6, -14, -1)
    s.bone("hg", "Bone_weapon_handguard", "w", 40, -4, 1)
    s.bone("rbl", "Bone_right_big_leg", None, 22, -42, 2, skin="hero_skin/hero_big_leg_1.png", skin_y=-35)
    s.bone("rll", "Bone_right_little_leg", "rbl", 0, -70, 0, skin="hero_skin/hero_little_leg_1.png", skin_y=-29)
    s.bone("rf", "Bone_right_foot", "rll", 0, -58, 0, skin="hero_skin/hero_foot_1.png", skin_x=9, skin_y=-6)

    legs = ["lbl.r", "lbl.x", "lbl.y", "lll.r", "lf.r", "rbl.r", "rbl.x", "rbl.y", "rll.r", "rf.r"]
    upper = ["body.y", "head.r", "lba.r", "lla.r", "rla.r", "w.r", "w.x", "w.y", "clip.x", "clip.y", "hg.x"]
    s.channels = legs + upper

    stand = {"rbl.r": -3, "lbl.r": 4, "rll.r": 2}
    families = {
        "deagle": {"rla.r": 0, "w.r": 90, "lba.r": -70, "lla.r": -25},
        "mp5": {"rla.r": -45, "w.r": 90, "lba.r": -80, "lla.r": -40},
        "mossberg": {"rla.r": -90, "w.r": 90, "lba.r": -85, "lla.r": -15},
        "stick": {"rla.r": -110, "w.r": 60, "lba.r": -20, "lla.r": -30},
    }

    def walk_cycle(stride, knee, bob, length, backwards=False):
        a = {"rbl.r": -stride, "rll.r": 6, "lbl.r": stride, "lll.r": knee * 0.6, "lf.r": 10, "rf.r": -8}
        b = {"rbl.r": stride, "rll.r": knee * 0.6, "lbl.r": -stride, "lll.r": 6, "rf.r": 10, "lf.r": -8}
        pass_r = {"rbl.r": -2, "rll.r": knee, "lbl.r": 3, "lll.r": 2, "body.y": 10 + bob}
        pass_l = {"rbl.r": 3, "rll.r": 2, "lbl.r": -2, "lll.r": knee, "body.y": 10 + bob}
        if backwards:
            a, b = b, a
            pass_r, pass_l = pass_l, pass_r
        q = length // 4
        return [(0, a), (q, pass_r), (2 * q, b), (3 * q, pass_l), (length, a)]

    frames = Allocator(1000)
    fixed = {
        ("deagle", "_change_clip"): 1,
        ("deagle", "_kick"): 90,
        ("mp5", "_change_clip"): 120,
        ("mp5", "_kick"): 195,
        ("mossberg", "_kick"): 300,
        ("stick", "_attack_1"): 360,
        ("stick", "_attack_2"): 375,
        ("stick", "_attack_3"): 389,
        ("stick", "_kick"): 550,
    }

    for prefix, fam in families.items():
        B = merged(stand, fam)

        def add(suffix, length, keys, base=B, channels=None):
            first = fixed.get((prefix, suffix))
            if first is None:
                first = frames.take(length)
            s.animation(prefix + suffix, first, length, keys, base=base, channels=channels)

        # One shot: the forearm and weapon jolt; the recoil of the body is the game's.
        add("_fire", 8, [(0, {}), (2, {"rla.r": fam["rla.r"] - 12, "w.r": fam["w.r"] - 10, "w.y": -44}), (8, {})])
        breathe = {"body.y": 7, "head.r": -13, "lba.r": fam["lba.r"] + 4, "lla.r": fam["lla.r"] - 4}
        add("_ready_fire", 40, [(0, {}), (20, breathe), (40, {})])
        add("_ready_attack", 40, [(0, {}), (20, merged(breathe, {"w.r": fam["w.r"] + 8})), (40, {})])
        add("_walk", 32, walk_cycle(24, 40, 4, 32))
        run = walk_cycle(40, 75, 7, 20)
        run = [(o, merged(p, {"lba.r": fam["lba.r"] + (20 if i % 4 == 0 else -20 if i == 2 else 0),
                             "head.r": -14})) for i, (o, p) in enumerate(run)]
        add("_run", 20, run)

        # Kicks: the right leg chambers, snaps out flat around frame 10 of 25, and comes back.
        add("_kick", 25, [
            (0, {}),
            (5, {"rbl.r": -45, "rll.r": 70, "lbl.r": 8, "body.y": 6, "lba.r": fam["lba.r"] + 30}),
            (9, {"rbl.r": -88, "rll.r": 0, "rf.r": -30, "lbl.r": 10, "body.y": 8, "lba.r": fam["lba.r"] + 50}),
            (12, {"rbl.r": -86, "rll.r": 4, "rf.r": -25, "lbl.r": 10, "body.y": 8, "lba.r": fam["lba.r"] + 50}),
            (18, {"rbl.r": -35, "rll.r": 50, "lbl.r": 6, "body.y": 6, "lba.r": fam["lba.r"] + 20}),
            (25, {}),
        ])

        # Swings with the forearm and weapon (the upper arm is the aim's): wind up, strike on the hit frame.
        add("_attack_1", 14, [(0, {}), (4, {"rla.r": -175, "w.r": 110, "body.y": 12}),
                              (8, {"rla.r": -30, "w.r": 0, "body.y": 6, "lbl.r": -10}),
                              (11, {"rla.r": -20, "w.r": -10, "body.y": 6, "lbl.r": -10}), (14, {})])
        add("_attack_2", 13, [(0, {}), (3, {"rla.r": -150, "w.r": 150}),
                              (6, {"rla.r": -50, "w.r": -30, "head.r": -4}),
                              (9, {"rla.r": -40, "w.r": -40}), (13, {})])
        add("_attack_3", 16, [(0, {}), (4, {"rla.r": -200, "w.r": 80, "body.y": 16, "head.r": -18}),
                              (7, {"rla.r": 0, "w.r": -20, "body.y": 0, "rbl.r": -25, "rll.r": 30}),
                              (10, {"rla.r": 5, "w.r": -25, "body.y": 0, "rbl.r": -25, "rll.r": 30}), (16, {})])

        add("_hited_little", 16, [(0, {}), (3, {"head.r": -32, "body.y": 4, "lba.r": fam["lba.r"] + 40,
                                                "rla.r": fam["rla.r"] - 20, "rbl.r": 8, "lbl.r": 12}),
                                  (8, {"head.r": -20, "body.y": 6, "lba.r": fam["lba.r"] + 20}), (16, {})])

        # Magazine change: the clip slides out (the game drops a magazine on the test frame), the left hand
        # fetches a new one and slaps it home.
        if prefix == "mp5":
            times = [0, 5, 10, 15, 25, 37, 42, 50]
        else:
            times = [0, 6, 12, 16, 22, 30, 34, 40]
        tilt = fam["rla.r"] + 25
        add("_change_clip", times[-1], [
            (times[0], {}),
            (times[1], {"rla.r": tilt, "lba.r": -40, "lla.r": -70}),
            (times[2], {"rla.r": tilt, "lba.r": -30, "lla.r": -60, "clip.y": -40}),
            (times[3], {"rla.r": tilt, "lba.r": 15, "lla.r": -25, "clip.x": -20, "clip.y": -75}),
            (times[4], {"rla.r": tilt, "lba.r": 20, "lla.r": -30, "clip.x": -30, "clip.y": -60}),
            (times[5], {"rla.r": tilt, "lba.r": -45, "lla.r": -75, "clip.y": -32}),
            (times[6], {"rla.r": tilt - 6, "lba.r": -50, "lla.r": -80, "w.r": fam["w.r"] - 8}),
            (times[7], {}),
        ])
        add("_load_catch_bullet", 18, [(0, {}), (5, {"lba.r": 10, "lla.r": -40}),
                                       (11, {"lba.r": -60, "lla.r": -85, "rla.r": fam["rla.r"] + 15}),
                                       (14, {"lba.r": -65, "lla.r": -80, "rla.r": fam["rla.r"] + 15,
                                             "w.r": fam["w.r"] - 6}), (18, {})])
        add("_load_aftershot", 20, [(0, {}), (6, {"hg.x": 22, "lba.r": fam["lba.r"] + 14, "w.r": fam["w.r"] - 5}),
                                    (12, {"hg.x": 22, "lba.r": fam["lba.r"] + 14, "w.r": fam["w.r"] - 5}),
                                    (16, {"hg.x": 40, "lba.r": fam["lba.r"]}), (20, {})])

    # Poses that every weapon shares key the legs, the body's height and the head only, so the arms keep the
    # hold of the weapon in hand.
    shared = legs + ["body.y", "head.r", "lba.r", "lla.r"]
    s.animation("role_back", frames.take(32), 32, walk_cycle(20, 35, 3, 32, backwards=True), base=stand,
                channels=legs + ["body.y"])
    # The big kick: a front kick out around frames 5-8, back down, then a high kick with the other leg around
    # frames 43-50 of 60.
    s.animation("role_kick_2", 680, 60, [
        (0, {}),
        (3, {"rbl.r": -90, "rll.r": 10, "rf.r": -30, "lbl.r": 10, "body.y": 8, "lba.r": -10}),
        (10, {"rbl.r": -92, "rll.r": 0, "rf.r": -30, "lbl.r": 12, "body.y": 8, "lba.r": -5}),
        (18, {"rbl.r": -30, "rll.r": 60, "lbl.r": 6, "body.y": 4}),
        (30, {"rbl.r": 10, "lbl.r": -20, "lll.r": 50, "body.y": 2, "head.r": -16}),
        (40, {"rbl.r": 12, "lbl.r": -110, "lll.r": 0, "lf.r": -35, "body.y": 10, "head.r": -20, "lba.r": 10}),
        (52, {"rbl.r": 12, "lbl.r": -112, "lll.r": 2, "lf.r": -35, "body.y": 10, "head.r": -20, "lba.r": 10}),
        (60, {}),
    ], base=stand, channels=shared)
    # Death: the hero staggers and falls on his back; legs and body lie along the ground.
    s.animation("role_dead", frames.take(50), 50, [
        (0, {}),
        (12, {"body.r": -20, "body.y": -10, "rbl.r": -20, "rll.r": 40, "lbl.r": -10, "lll.r": 45, "rbl.y": -55,
              "lbl.y": -55, "head.r": -25, "lba.r": -120}),
        (28, {"body.r": -60, "body.y": -90, "rbl.r": -60, "rll.r": 20, "lbl.r": -55, "lll.r": 25, "rbl.x": 55,
              "lbl.x": 50, "rbl.y": -115, "lbl.y": -118, "head.r": -20, "lba.r": -150}),
        (40, {"body.r": -86, "body.y": -150, "rbl.r": -92, "rll.r": 4, "lbl.r": -90, "lll.r": 6, "rbl.x": 84,
              "lbl.x": 80, "rbl.y": -152, "lbl.y": -155, "rf.r": 20, "lf.r": 20, "head.r": 0, "lba.r": -170}),
        (50, {"body.r": -80, "body.y": -145, "rbl.r": -90, "rll.r": 0, "lbl.r": -88, "lll.r": 2, "rbl.x": 82,
              "lbl.x": 78, "rbl.y": -150, "lbl.y": -152, "rf.r": 30, "lf.r": 25, "head.r": -5, "lba.r": -165}),
    ], base=stand, channels=shared, extra=["body.r"])
    return s


# ---------------------------------------------------------------------------------------------------------------
# Zombie: one figure, turned about its vertical axis by the game to face left. Feet at y -130. Everything hangs
# from Bone_body, so a fall or a crawl turns the whole body.

def zombie():
    s = SkeletonFile("SkeletonZombie.vsk", "Zombie. Feet at y -130; the game dresses every bone.")
    s.bone("body", "Bone_body", None, 0, 30, 0)
    s.bone("lbl", "Bone_left_big_leg", "body", -4, -45, -2, skin_y=-27)
    s.bone("lll", "Bone_left_little_leg", "lbl", 0, -55, 0, skin_y=-25)
    s.bone("lf", "Bone_left_foot", "lll", 0, -52, 0, skin_x=10, skin_y=-5)
    s.bone("lba", "Bone_left_big_arm", "body", 0, 65, -1, skin_y=-25)
    s.bone("lla", "Bone_left_little_arm", "lba", 0, -50, 0, skin_y=-22)
    s.bone("lh", "Bone_left_hand", "lla", 0, -46, 0, skin_y=-8)
    s.bone("armor", "Bone_body_armor", "body", 0, 0, 1)
    s.bone("rbl", "Bone_right_big_leg", "body", 4, -45, 2, skin_y=-27)
    s.bone("rll", "Bone_right_little_leg", "rbl", 0, -55, 0, skin_y=-25)
    s.bone("rf", "Bone_right_foot", "rll", 0, -52, 0, skin_x=10, skin_y=-5)
    s.bone("head", "Bone_head", "body", 4, 105, 3)
    s.bone("helm", "Bone_helm", "head", 0, 22, 1)
    s.bone("rba", "Bone_right_big_arm", "body", 0, 65, 4, skin_y=-25)
    s.bone("rla", "Bone_right_little_arm", "rba", 0, -50, 0, skin_y=-22)
    s.bone("rh", "Bone_right_hand", "rla", 0, -46, 0, skin_y=-8)
    s.bone("weapon", "Bone_weapon", "rh", 0, -8, 1)
    s.channels = ["body.r", "body.x", "body.y", "head.r", "lba.r", "lla.r", "lh.r", "rba.r", "rla.r", "rh.r",
                  "lbl.r", "lll.r", "lf.r", "rbl.r", "rll.r", "rf.r"]

    STAND = {"head.r": 12, "lba.r": -70, "lla.r": -15, "rba.r": -80, "rla.r": -10, "lh.r": 10, "rh.r": 10,
             "lbl.r": 5, "rbl.r": -5, "lll.r": 3}
    LIE = {"body.r": -90, "body.x": -10, "body.y": -100, "head.r": -10, "lba.r": -25, "lla.r": -10, "rba.r": -12,
           "rla.r": 5, "lbl.r": 2, "rbl.r": 4, "lll.r": 0, "rll.r": 3}
    PRONE = {"body.r": 90, "body.x": 10, "body.y": -94, "head.r": -72, "lba.r": -160, "lla.r": -20,
             "rba.r": -170, "rla.r": -20, "lbl.r": 0, "rbl.r": 2, "lll.r": 10, "rll.r": 6, "lf.r": 60, "rf.r": 60}
    PRONE_DEAD = merged(PRONE, {"head.r": -30, "lba.r": -10, "rba.r": -15, "lla.r": 0, "rla.r": 0, "body.y": -100})
    SIT = {"body.r": -15, "body.y": -55, "lbl.r": -90, "rbl.r": -85, "lll.r": 90, "rll.r": 85, "head.r": 40,
           "lba.r": -20, "rba.r": -15, "lla.r": 0, "rla.r": 0, "lf.r": -5, "rf.r": -5}
    KNEEL = {"body.y": -20, "lbl.r": 5, "rbl.r": 0, "lll.r": 90, "rll.r": 85, "lf.r": 70, "rf.r": 70, "head.r": 30,
             "lba.r": -10, "rba.r": -12, "lla.r": 0, "rla.r": 0}

    a = Allocator(1000)

    def anim(name, length, keys, first=None, base=STAND):
        s.animation(name, a.take(length) if first is None else first, length, keys, base=base)

    anim("zombie_stand", 30, [(0, {}), (15, {"body.r": 3, "head.r": 18, "lba.r": -64, "rba.r": -86}), (30, {})])
    walk_a = {"rbl.r": -20, "lbl.r": 15, "rll.r": 5, "lll.r": 25, "body.y": 28, "lba.r": -64, "rba.r": -86,
              "head.r": 8, "body.r": 5}
    walk_b = {"rbl.r": 15, "lbl.r": -20, "rll.r": 25, "lll.r": 5, "body.y": 28, "lba.r": -76, "rba.r": -74,
              "head.r": 16, "body.r": 5}
    passing = {"rbl.r": -3, "lbl.r": 4, "rll.r": 3, "lll.r": 30, "body.y": 32, "head.r": 12, "body.r": 5}
    anim("zombie_walk", 40, [(0, walk_a), (10, passing), (20, walk_b), (30, merged(passing, {"rll.r": 30,
                                                                                          "lll.r": 3})),
                             (40, walk_a)])
    run_a = {"rbl.r": -38, "lbl.r": 32, "rll.r": 10, "lll.r": 60, "body.y": 26, "body.r": 18, "lba.r": -100,
             "rba.r": -75, "head.r": 0}
    run_b = {"rbl.r": 32, "lbl.r": -38, "rll.r": 60, "lll.r": 10, "body.y": 26, "body.r": 18, "lba.r": -75,
             "rba.r": -100, "head.r": 0}
    run_pass = {"rbl.r": -5, "lbl.r": 5, "rll.r": 70, "lll.r": 8, "body.y": 33, "body.r": 18, "lba.r": -88,
                "rba.r": -88, "head.r": 4}
    anim("zombie_run", 24, [(0, run_a), (6, run_pass), (12, run_b), (18, merged(run_pass, {"rll.r": 8,
                                                                                       "lll.r": 70})),
                            (24, run_a)])

    # Attacks: each strikes on the frame the game tests.
    anim("zombie_climb_attack", 20, [(0, {}), (6, {"rba.r": -205, "lba.r": -200, "head.r": -85, "body.y": -88}),
                                     (10, {"rba.r": -160, "lba.r": -162, "head.r": -65, "body.x": 25}),
                                     (20, {})], first=40, base=PRONE)
    anim("zombie_stand_attack", 20, [(0, {}), (8, {"rba.r": -160, "rla.r": -40, "body.r": -8, "head.r": 0}),
                                     (15, {"rba.r": -45, "rla.r": -5, "body.r": 15, "head.r": 20}),
                                     (20, {"rba.r": -70})], first=175)
    anim("zombie_stand_bite", 19, [(0, {}), (4, {"body.r": 28, "head.r": 30, "body.x": 12, "lba.r": -50,
                                                 "rba.r": -60}),
                                   (10, {"body.r": 20, "head.r": 22, "body.x": 10, "lba.r": -55, "rba.r": -62}),
                                   (19, {})], first=196)
    anim("zombie_stand_attack_two_hands", 20, [(0, {}), (7, {"lba.r": -165, "rba.r": -170, "body.r": -10}),
                                               (13, {"lba.r": -40, "rba.r": -45, "body.r": 18, "head.r": 24}),
                                               (20, {})], first=505)
    anim("zombie_stand_attack_one_hand_1", 19, [(0, {}), (5, {"rba.r": -150, "rla.r": -50, "body.r": -5}),
                                                (9, {"rba.r": -30, "rla.r": 0, "body.r": 15}), (19, {})], first=526)
    anim("zombie_stand_attack_one_hand_2", 20, [(0, {}), (5, {"lba.r": -150, "lla.r": -50, "body.r": -5}),
                                                (10, {"lba.r": -35, "lla.r": 0, "body.r": 15}), (20, {})],
         first=550)

    # Hits.
    anim("zombie_stand_hited", 20, [(0, {}), (4, {"body.r": -22, "head.r": -20, "lba.r": -120, "rba.r": -130,
                                                  "lbl.r": -15}),
                                    (12, {"body.r": -10, "head.r": -5}), (20, {})])
    anim("zombie_hit_back_2", 24, [(0, {}), (4, {"body.r": -35, "head.r": -30, "lba.r": -140, "rba.r": -145,
                                                 "lbl.r": 20, "rbl.r": -25, "body.x": -10}),
                                   (14, {"body.r": -15, "head.r": -10, "body.x": -6}), (24, {})])
    anim("zombie_stand_hited_little", 12, [(0, {}), (3, {"body.r": -8, "head.r": 0}), (12, {})])
    anim("zombie_stand_hited_forward", 20, [(0, {}), (5, {"body.r": 28, "head.r": 35, "rbl.r": -35, "rll.r": 30,
                                                          "lba.r": -40, "rba.r": -45}),
                                            (12, {"body.r": 15, "head.r": 25, "rbl.r": -20, "rll.r": 15}),
                                            (20, {})])

    # Deaths from standing.
    anim("zombie_stand_dead_back", 40, [(0, {}), (8, {"body.r": -20, "lbl.r": -20, "lll.r": 30, "rbl.r": -15,
                                                      "rll.r": 25, "body.y": 20, "head.r": -15}),
                                        (20, {"body.r": -60, "body.y": -40, "lba.r": -140, "rba.r": -150}),
                                        (30, merged(LIE, {"body.y": -106, "lba.r": -60})),
                                        (34, merged(LIE, {"body.y": -98})), (40, LIE)])
    anim("zombie_stand_dead_forward", 40, [(0, {}), (10, {"body.r": 25, "head.r": 30, "lbl.r": -15, "lll.r": 40,
                                                          "body.y": 18}),
                                           (22, {"body.r": 65, "body.y": -50, "head.r": 20, "lba.r": -120,
                                                 "rba.r": -125}),
                                           (32, merged(PRONE_DEAD, {"body.y": -105})), (40, PRONE_DEAD)])
    anim("zombie_stand_dead_explod", 40, [(0, {}), (4, {"body.r": -30, "body.y": 40, "lba.r": -170, "rba.r": -175,
                                                        "head.r": -40, "lbl.r": 25, "rbl.r": -30}),
                                          (16, {"body.r": -70, "body.y": -30, "lba.r": -160, "rba.r": -150}),
                                          (28, merged(LIE, {"body.y": -104})), (40, LIE)])
    anim("zombie_stand_dead_hit_head", 40, [(0, {}), (3, {"head.r": -50, "body.r": -10}),
                                            (12, {"head.r": -45, "body.r": -30, "lbl.r": -20, "lll.r": 35,
                                                  "body.y": 18}),
                                            (26, {"head.r": -30, "body.r": -80, "body.y": -80, "lba.r": -150}),
                                            (34, merged(LIE, {"body.y": -104})), (40, LIE)])
    anim("zombie_stand_dead_kneel_down", 40, [(0, {}), (10, KNEEL), (22, merged(KNEEL, {"head.r": 40})),
                                              (32, {"body.r": 70, "body.y": -70, "lll.r": 60, "rll.r": 55,
                                                    "head.r": 20, "lba.r": -60, "rba.r": -70}),
                                              (40, PRONE_DEAD)])

    # On the ground.
    anim("zombie_lie", 40, [(0, {}), (20, {"rba.r": -40, "head.r": -22, "lll.r": 12}), (40, {})], base=LIE)
    anim("zombie_stand_up", 40, [(0, LIE), (10, {"body.r": -60, "body.y": -70, "rba.r": -100, "lba.r": -60,
                                                 "lbl.r": -40, "lll.r": 60, "rbl.r": -30, "rll.r": 50}),
                                 (20, SIT),
                                 (30, {"body.r": 10, "body.y": 0, "lbl.r": -40, "lll.r": 60, "rbl.r": -35,
                                       "rll.r": 55, "head.r": 25, "lba.r": -30, "rba.r": -40}),
                                 (40, {})])
    anim("zombie_stand_dead_lie_down", 30, [(0, {}), (6, {"lba.r": -120, "rba.r": -110, "head.r": -40,
                                                          "body.y": -94}),
                                            (14, {}), (30, {"lba.r": 0, "rba.r": 5, "head.r": 0})], base=LIE)
    anim("zombie_stand_dead_sit_down", 40, [(0, KNEEL), (15, SIT), (30, merged(SIT, {"body.r": -40})),
                                            (40, merged(SIT, {"body.r": -60, "head.r": 20, "body.y": -62}))])
    anim("zombie_lie_in_pron", 40, [(0, {}), (20, {"head.r": -55, "lba.r": -166, "rba.r": -178}), (40, {})],
         base=PRONE)
    # Crawling: one arm reaches ahead to the ground while the other pulls back along the chest.
    anim("zombie_climb", 30, [(0, {"lba.r": -175, "rba.r": -20, "rla.r": 0, "body.x": 10, "head.r": -75}),
                              (15, {"lba.r": -20, "lla.r": 0, "rba.r": -175, "body.x": 16, "head.r": -65}),
                              (30, {"lba.r": -175, "rba.r": -20, "rla.r": 0, "body.x": 10, "head.r": -75})],
         base=PRONE)
    anim("zombie_climb_dead", 30, [(0, {}), (8, {"head.r": -90, "body.y": -90}), (16, PRONE_DEAD),
                                   (30, merged(PRONE_DEAD, {"lba.r": -4, "rba.r": -8, "head.r": -20}))],
         base=PRONE)
    return s


# ---------------------------------------------------------------------------------------------------------------
# Dog: the game dresses nothing, so every bone carries its picture. Feet at y -80.

def dog():
    s = SkeletonFile("SkeletonZombieDog.vsk", "Zombie dog. Feet at y -80; every bone carries its own picture.")
    big, little = "zombie_dog/dog_big_leg.png", "zombie_dog/dog_little_leg.png"
    s.bone("body", "Bone_body", None, 0, 0, 0, skin="zombie_dog/dog_body.png")
    s.bone("tail", "Bone_tail", "body", -62, 10, -2, r=-20, skin="zombie_dog/dog_tail.png", skin_x=-18, skin_y=4)
    s.bone("bbl", "Bone_back_left_big_leg", "body", -45, -15, -1, skin=big, skin_y=-16)
    s.bone("bll", "Bone_back_left_little_leg", "bbl", 0, -32, 0, skin=little, skin_y=-16)
    s.bone("fbl", "Bone_front_left_big_leg", "body", 45, -15, -1, skin=big, skin_y=-16)
    s.bone("fll", "Bone_front_left_little_leg", "fbl", 0, -32, 0, skin=little, skin_y=-16)
    s.bone("head", "Bone_head", "body", 62, 18, 2, skin="zombie_dog/dog_head.png", skin_x=14)
    s.bone("jaw", "Bone_jaw", "head", 12, -10, -1, skin="zombie_dog/dog_jaw.png", skin_x=14, skin_y=-4)
    s.bone("bbr", "Bone_back_right_big_leg", "body", -45, -15, 1, skin=big, skin_y=-16)
    s.bone("blr", "Bone_back_right_little_leg", "bbr", 0, -32, 0, skin=little, skin_y=-16)
    s.bone("fbr", "Bone_front_right_big_leg", "body", 45, -15, 1, skin=big, skin_y=-16)
    s.bone("flr", "Bone_front_right_little_leg", "fbr", 0, -32, 0, skin=little, skin_y=-16)
    s.channels = ["body.r", "body.x", "body.y", "head.r", "jaw.r", "tail.r", "bbl.r", "bll.r", "fbl.r", "fll.r",
                  "bbr.r", "blr.r", "fbr.r", "flr.r"]

    reach = {"fbl.r": -40, "fll.r": 15, "fbr.r": -30, "flr.r": 10, "bbl.r": 35, "bll.r": -15, "bbr.r": 28,
             "blr.r": -10, "body.r": -4, "body.y": 4, "head.r": -5, "tail.r": -35}
    gather = {"fbl.r": 32, "fll.r": 35, "fbr.r": 26, "flr.r": 30, "bbl.r": -30, "bll.r": 30, "bbr.r": -24,
              "blr.r": 25, "body.r": 4, "body.y": -2, "head.r": 5, "tail.r": -5}
    s.animation("zombie_dog_run", 1, 15, [(0, reach), (8, gather), (15, reach)])
    bark = {"head.r": -20, "jaw.r": 35, "body.y": -4}
    shut = {"head.r": 0, "jaw.r": 0, "body.y": -4}
    s.animation("zombie_dog_bark", 30, 30, [(0, {}), (5, bark), (8, shut), (15, bark), (18, shut), (25, bark),
                                            (28, shut), (30, {})])
    # The lunge: jaws open in the air and snap shut on frames 118-121, the bite window.
    s.animation("zombie_dog_attack", 100, 35, [
        (0, {}),
        (8, {"body.y": -10, "body.r": 8, "bbl.r": 30, "bll.r": -40, "bbr.r": 30, "blr.r": -40, "head.r": 5}),
        (14, {"body.r": -18, "body.x": 30, "body.y": 15, "fbl.r": -70, "fbr.r": -65, "bbl.r": 50, "bbr.r": 45,
              "jaw.r": 45, "head.r": -25}),
        (17, {"body.r": -15, "body.x": 36, "body.y": 14, "fbl.r": -70, "fbr.r": -65, "bbl.r": 50, "bbr.r": 45,
              "jaw.r": 45, "head.r": -22}),
        (18, {"body.r": -10, "body.x": 38, "body.y": 12, "fbl.r": -60, "fbr.r": -55, "bbl.r": 40, "bbr.r": 35,
              "jaw.r": 0, "head.r": 15}),
        (21, {"body.r": -6, "body.x": 40, "body.y": 8, "fbl.r": -40, "fbr.r": -35, "bbl.r": 25, "bbr.r": 20,
              "jaw.r": 0, "head.r": 10}),
        (28, {"body.x": 20, "body.r": 0, "body.y": 0, "fbl.r": 10, "fbr.r": 8}),
        (35, {}),
    ])
    s.animation("zombie_dog_run_dead", 200, 40, [
        (0, reach),
        (8, {"body.r": 40, "body.y": -10, "body.x": 20, "head.r": 20}),
        (18, {"body.r": 120, "body.y": -30, "body.x": 40, "head.r": 25, "tail.r": 20}),
        (28, {"body.r": 180, "body.y": -50, "body.x": 45, "fbl.r": 10, "fbr.r": -10, "bbl.r": -10, "bbr.r": 10}),
        (32, {"body.r": 180, "body.y": -58, "body.x": 45, "fbl.r": 14, "fbr.r": -12, "bbl.r": -14, "bbr.r": 12}),
        (40, {"body.r": 180, "body.y": -55, "body.x": 45, "fbl.r": 10, "fbr.r": -10, "bbl.r": -10, "bbr.r": 10,
              "head.r": 20, "jaw.r": 20, "tail.r": 10}),
    ])
    s.animation("zombie_dog_dead", 300, 40, [
        (0, {}),
        (10, {"fbl.r": -30, "fll.r": 60, "fbr.r": -25, "flr.r": 55, "bbl.r": 40, "bll.r": -60, "bbr.r": 35,
              "blr.r": -55, "body.y": -20}),
        (22, {"fbl.r": -60, "fll.r": 40, "fbr.r": -55, "flr.r": 35, "bbl.r": 60, "bll.r": -40, "bbr.r": 55,
              "blr.r": -35, "body.y": -45, "body.r": -5, "head.r": 30}),
        (32, {"fbl.r": -80, "fll.r": 5, "fbr.r": -78, "flr.r": 4, "bbl.r": 80, "bll.r": -5, "bbr.r": 78,
              "blr.r": -4, "body.y": -55, "head.r": 35, "jaw.r": 15}),
        (40, {"fbl.r": -82, "fll.r": 2, "fbr.r": -80, "flr.r": 2, "bbl.r": 82, "bll.r": -2, "bbr.r": 80,
              "blr.r": -2, "body.y": -56, "head.r": 38, "jaw.r": 15, "tail.r": 10}),
    ])
    return s


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "res")
    for make in (hero, zombie, dog):
        skeleton = make()
        path = os.path.normpath(os.path.join(root, skeleton.filename))
        skeleton.write(path)
        print("wrote", path, "(%d bones, %d animations)" % (len(skeleton.bones), len(skeleton.animations)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
