"""What the player hears and feels in the play scenes, added after every other object:
the crash and the camera shake of a hit and the tyre squeal (ImpactFeedback on the
vehicle, CameraShake on its follow camera), the ring bar's ticks and chime
(FillFeedback), and a fanfare when the win panel shows. The sounds play on sources of
their own, so the siren's muting never silences them."""


def vehicle_feedback(vehicle, camera):
    camera.add("CameraShake", duration=0.4, amplitude=0.3)
    speaker = vehicle.child("FeedbackSound")
    speaker.add("AudioSource", volume=0.9)
    vehicle.add("ImpactFeedback", audio=speaker.ref("AudioSource"), shake=camera.ref("CameraShake"),
                crashClip="builtin:crash", squealClip="builtin:squeal")


def fanfare(win_panel):
    win_panel.child("Fanfare").add("AudioSource", clip="builtin:fanfare", playOnStart=True, volume=0.8)


def ring_sound(s, bar):
    o = s.obj("RingSound")
    o.add("AudioSource", volume=0.7)
    o.add("FillFeedback", bar=bar.ref("Image"), audio=o.ref("AudioSource"), tickClip="builtin:tick",
          fullClip="builtin:chime")
