"""Posing model trees the way the engine's animator does: walk the object tree,
with animated bones taking their local position / rotation from a controller
state at a normalised time. Used to place the slap's impact event where the
hand meets the face, and by the preview renderer."""

from content_lib import Pose


def sample(keys, t):
    """Linear between keys, held flat outside them (as the engine samples)."""
    if not keys:
        return None
    if t <= keys[0][0]:
        return tuple(keys[0][1:])
    for a, b in zip(keys, keys[1:]):
        if t <= b[0]:
            f = 0 if b[0] == a[0] else (t - a[0]) / (b[0] - a[0])
            return tuple(a[i] + (b[i] - a[i]) * f for i in (1, 2, 3))
    return tuple(keys[-1][1:])


def state_pose(state, t):
    """{bone path: (position or None, rotation or None)} for a controller state."""
    out = {}
    if state is None:
        return out
    if state.get("loop"):
        t = t - int(t)
    t = min(t, 1.0)
    for b in state.get("bones", []):
        out[b["path"]] = (sample(b.get("position"), t), sample(b.get("rotation"), t))
    return out


def walk(obj, parent_pose, overrides=None, path="", out=None, active_only=True):
    """Yields (path below the walk's start, world pose, object) for `obj`'s subtree
    (the start object itself has path ""), skipping inactive objects."""
    if out is None:
        out = []
    overrides = overrides or {}
    if active_only and obj.get("active", True) is False:
        return out
    pos, rot = obj.get("position", (0, 0, 0)), obj.get("rotation", (0, 0, 0))
    if path in overrides:
        p, r = overrides[path]
        pos = p if p is not None else pos
        rot = r if r is not None else rot
    pose = parent_pose.child(tuple(pos), tuple(rot), tuple(obj.get("scale", (1, 1, 1))))
    out.append((path, pose, obj))
    for ch in obj.get("children", []):
        walk(ch, pose, overrides, (path + "/" if path else "") + ch["name"], out, active_only)
    return out


def bone_pose(model, state, t, bone_path, root=Pose()):
    """World pose of one bone of `model` posed by `state` at `t`."""
    for p, pose, _ in walk(model, root, state_pose(state, t)):
        if p == bone_path:
            return pose
    raise KeyError(bone_path)
