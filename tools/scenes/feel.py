"""What the player hears and feels in the play scenes, added after every other object:
the crash and the camera shake of a hit and the tyre squeal (ImpactFeedback on the
vehicle, CameraShake on its follow camera), the ring bar's ticks and chime
(FillFeedback), and a fanfare when the win panel shows. The sounds play on sources of
their own, so the siren's muting never silences them."""


SMOKE = [0.45, 0.45, 0.47, 0.45]
SPARK = [1, 0.62, 0.15, 1]
SPRAY = [0.96, 0.97, 1, 0.75]


def vehicle_feedback(vehicle, camera, front_z, exhaust, exhaust_velocity):
    """`front_z`: the vehicle's front in its own frame, where the sparks fly from;
    `exhaust`: where its exhaust puffs come out, blown along `exhaust_velocity`, only
    while it moves (a standing vehicle then leaves the picture still, which the renderer
    reuses)."""
    camera.add("CameraShake", duration=0.4, amplitude=0.3)
    speaker = vehicle.child("FeedbackSound")
    speaker.add("AudioSource", volume=0.9)
    sparks = vehicle.child("Sparks", pos=[0, -0.2, front_z])
    sparks.add("ParticleEmitter", color=SPARK, size=0.09, endSize=0.4, lifetime=0.5, rate=0, velocity=[0, 2.5, 2],
               spread=3.5, gravity=9, maxParticles=28, glow=True)
    smoke = vehicle.child("Exhaust", pos=exhaust)
    smoke.add("ParticleEmitter", color=SMOKE, size=0.12, endSize=4, lifetime=0.9, rate=5, velocity=exhaust_velocity,
              spread=0.25, gravity=-0.6, minSpeed=0.3, maxParticles=5)
    vehicle.add("ImpactFeedback", audio=speaker.ref("AudioSource"), shake=camera.ref("CameraShake"),
                sparks=sparks.ref("ParticleEmitter"), crashClip="builtin:crash", squealClip="builtin:squeal")


def blade_spray(truck, blade_z, half_width):
    """Snow thrown up off both ends of the plough's blade while the truck moves."""
    for side, sx in (("Left", -1), ("Right", 1)):
        o = truck.child(f"SnowSpray{side}", pos=[sx * half_width, -0.9, blade_z])
        o.add("ParticleEmitter", color=SPRAY, size=0.3, endSize=3, lifetime=0.7, rate=12,
              velocity=[sx * 2.6, 2.2, 1.2], spread=0.9, gravity=6, minSpeed=1.5, maxParticles=10)


def siren_pitch(ambulance):
    """The siren (the ambulance's first source, the emergency lights') rises with speed."""
    ambulance.add("SirenPitch", siren=ambulance.ref("AudioSource"), lowPitch=0.92, highPitch=1.2, topSpeed=25)


def fanfare(win_panel):
    win_panel.child("Fanfare").add("AudioSource", clip="builtin:fanfare", playOnStart=True, volume=0.8)


def ring_sound(s, bar):
    o = s.obj("RingSound")
    o.add("AudioSource", volume=0.7)
    o.add("FillFeedback", bar=bar.ref("Image"), audio=o.ref("AudioSource"), tickClip="builtin:tick",
          fullClip="builtin:chime")
